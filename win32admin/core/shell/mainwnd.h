// The main window: dialog 110 of the program's own class "MERXCON" with the
// eleven page buttons and the page container, its menu, the 250 ms timer
// with the keep-alive, page switching, the title, and the message loop's
// handling of one message.
#pragma once
#include <windows.h>

#include "base/types.h"
#include "ui/appwindow.h"
#include "resource.h"

// Page n (1-11) has the button PageButtonBase + n.
constexpr u16 PageButtonBase = IDC_PAGE_BUTTON_BASE;
constexpr u32 MainPageCount = 11;

constexpr UINT_PTR MainTimerId = 4242;
constexpr UINT MainTimerMs = 250;
// A keep-alive is sent once more than this has passed since the last
// pipe transaction.
constexpr u32 KeepAliveIdleMs = 30000;

// The title, at most 127 characters.
extern char gTitle[128];
extern const char ProgramTitle[];

// Registers "MERXCON", SubdlgControl and TabControl; stops at the first
// failure.
BOOL MainRegisterClasses();

// Creates dialog 110 into gMainWindow, sets up help, the title and shows
// the window with showCommand.
BOOL MainCreateWindow(int showCommand);

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK MainDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// TRUE when there is no current page or it answers PageCmdQueryLeave with 0.
BOOL MainCanLeavePage();

// Page buttons 202-211 and the File items Import, Export and Report work
// exactly at level 2; button 201 and Settings always.
void MainEnablePages(u16 level);

// "Corvane Zerado Viviredavurir", or "<that> (<serverName>)" for a non-empty
// name; cut at 127 characters.
void MainSetTitle(const char* serverName);

void MainDisconnect();

// The timer's work: PageCmdTick to the current page, then the keep-alive
// when connected and idle for more than KeepAliveIdleMs (unsigned tick
// difference, so the counter's wrap is harmless).
void MainTimerTick();

// The main loop's handling of one message: keys to the current page first
// (a non-zero answer consumes them), then the keyboard filter, then
// translate and dispatch, then the end of a wait cursor.
void MainLoopMessage(MSG* msg);

// The menu's commands and CmdHelp; FALSE for any other id.
BOOL MainMenuCommand(u16 id);
