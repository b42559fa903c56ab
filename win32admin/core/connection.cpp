// The program's connection state.
#include "connection.h"

PipeConnection* gConnection;
char gServerName[256];
char gComputerName[256];
u16 gAccessLevel;
u32 gServerCaps;
u32 gCompatFlags;
u16 gPlatformMask;
