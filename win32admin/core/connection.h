// The program's connection state: the one open pipe connection.
#pragma once
#include "pipe.h"

// NULL while not connected; every request passes it.
extern PipeConnection* gConnection;
