// The program's connection state: the one open pipe connection and what the
// server told about itself when it was opened.
#pragma once
#include "pipe.h"

// NULL while not connected; every request passes it.
extern PipeConnection* gConnection;

// The name the pipe was opened with (kept after a disconnect).
extern char gServerName[256];
// This computer's name, read once when the Servers page is created.
extern char gComputerName[256];

// The administrator's access level: 0 none, 2 full, others less than full.
extern u16 gAccessLevel;

// Capability bits the server reports at connection (0 until read).
constexpr u32 kCapDomainClasses = 0x1;
constexpr u32 kCapHostClasses = 0x2;
constexpr u32 kCapShowSecret = 0x4;
constexpr u32 kCapShowPassword = 0x8;
constexpr u32 kCapNoLocalAdmin = 0x10;
constexpr u32 kCapUnixClasses = 0x40;
constexpr u32 kCapTacacs = 0x400;
extern u32 gServerCaps;

// Bit 0: the server is older than this program; secrets and passwords are
// then limited to 31 characters in 36-byte masked form.
constexpr u32 kCompatShortSecrets = 0x1;
extern u32 gCompatFlags;

// Matched against the platform masks of the user classes; 4 on every open.
extern u16 gPlatformMask;
