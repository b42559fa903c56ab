// Help: the help file beside the program, the help context of the page or
// dialog in front, F1 turned into a command, and the seam every help call
// goes through.
#pragma once
#include <windows.h>

#include "base/types.h"

// What F1 becomes: WM_COMMAND posted to the main window.
constexpr u16 CmdHelp = 32651;

// Sets the owner and the command F1 posts, takes the program's module path
// with the extension "HLP" as the help file (no help when that path does not
// fit MAX_PATH) and installs the F1 message-filter hook. helpName is unused.
void HelpInit(HINSTANCE instance, HWND ownerWindow, const char* helpName, UINT helpCommand);

// Closes the help file (HELP_QUIT) and forgets it, so that every later help
// call does nothing; removes the hook.
void HelpQuit();

// The help's topics dialog (HELP_FINDER), when a help file is known.
void HelpShowContents();

// HELP_CONTEXT of contextId; 0 means the current context, and with no
// current context the topics dialog. Nothing when no help file is known.
void HelpShowContext(u16 contextId);

// Makes contextId current and returns the previous context.
u16 HelpSetContext(u16 contextId);

// The help file set up by HelpInit, "" when none.
const char* HelpGetFile();

// Every help call of the program: WinHelpA unless a hook is installed, in
// which case the hook answers and no help program starts.
BOOL HelpCall(HWND owner, const char* file, UINT command, ULONG_PTR data);

typedef BOOL (*HelpCallHook)(void* context, HWND owner, const char* file, UINT command,
                             ULONG_PTR data);
void HelpSetCallHook(HelpCallHook hook, void* context);
