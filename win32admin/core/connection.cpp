// The program's connection state.
#include "connection.h"

PipeConnection* gConnection;
