// The page container "SubdlgControl": a window holding hidden modeless child
// dialogs (pages) of which its owner shows one at a time, the page protocol
// by which owners drive their pages, and the keyboard filter that carries
// dialog navigation across nested pages.
//
// Page templates are plain WS_CHILD dialogs (no DS_CONTROL, no
// WS_EX_CONTROLPARENT) carrying a SubdlgControl with id SubdlgMarkerId as a
// visible tab stop; containers carry WS_TABSTOP.
#pragma once
#include <windows.h>

#include "base/types.h"
#include "resource.h"

// The tab-order marker: where a page's tab order leaves the page.
constexpr u16 SubdlgMarkerId = IDC_SUBDLG_MARKER;

// Page protocol: WM_COMMAND wParam codes sent to pages.
constexpr WPARAM PageCmdActivate = 900;    // about to be shown: load data, set help context
constexpr WPARAM PageCmdTick = 901;        // the main window's 250 ms tick
constexpr WPARAM PageCmdQueryLeave = 902;  // dialog result 0 may leave, non-zero stays
constexpr WPARAM PageCmdReset = 903;       // drop cached data; lParam tells what changed
constexpr WPARAM PageCmdClose = 904;       // close (Add New User and its tab pages)

// One per container, in its window long 0. Entries from nextIndex on are
// never read.
struct SubdlgState {
    u32 nextIndex;     // index the next page gets; pages are 1 .. nextIndex-1
    u32 currentIndex;  // page shown, 0 none
    HWND pages[256];   // entry 0 stays NULL
};

BOOL SubdlgRegisterClass(HINSTANCE instance);

// Creates a hidden page from template (parent: the container) and returns
// its index, or 0 when the container has no state, is full (255 pages) or
// the dialog cannot be created.
u32 SubdlgAddPage(HWND container, HINSTANCE instance, LPCSTR templateName, DLGPROC proc);

// Sends the message to every page in index order.
void SubdlgBroadcast(HWND container, UINT message, WPARAM wParam, LPARAM lParam);

// Hides the current page (invalidating its area of the container's parent)
// and shows page index (0: none). Moves no focus and sends no command.
// 1; 0 without state or for an index at or past nextIndex.
int SubdlgShowPage(HWND container, u32 index);

// TRUE when the window's class name is exactly "SubdlgControl".
BOOL SubdlgIsContainer(HWND window);

// NULL for index 0, an index at or past nextIndex, or a container without state.
HWND SubdlgGetPage(HWND container, u32 index);
u32 SubdlgGetCurrentIndex(HWND container);
HWND SubdlgGetCurrentPage(HWND container);

// TRUE when window is a tab-order marker (control id 32768 by its low word).
BOOL SubdlgIsMarker(HWND window);

// The keyboard filter every message loop of the program passes its
// messages through, top being that loop's top dialog. Non-zero: handled,
// neither translate nor dispatch it. Messages for windows outside top (and
// for top itself) give 0.
BOOL SubdlgFilterMessage(HWND top, MSG* msg);

// The top dialog's chosen default push button, property
// "SubdlgDefPushbutton", which Enter falls back to when the focus is on no
// default-styled push button. Set: the first default-styled push button in
// top's children in z-order, descending into the current page of every
// container; the property is removed when there is none. Returns the
// button chosen, or NULL.
HWND SubdlgSetDefPushbutton(HWND top);
void SubdlgRemoveDefPushbutton(HWND top);

// Building blocks of the filter.

// The page (or top) that holds window: walking up from window's parent, top
// or the first ancestor whose parent is a SubdlgControl; NULL when the walk
// never meets top.
HWND SubdlgFindOwnerPage(HWND window, HWND top);

// 2 default-styled push button, 1 plain push button, 0 anything else.
int SubdlgButtonKind(HWND window);

// IsDialogMessage(dialog, msg), then moves the default-button frame onto the
// focused push button.
BOOL SubdlgDispatch(HWND top, HWND dialog, MSG* msg);

// Moves the default-button frame after the focus went from before to after.
void SubdlgUpdateDefaultFrame(HWND top, HWND before, HWND after);

// For a Tab in msg (copy): the dialog or page D in which the focus moves,
// with msg->hwnd set to the window it moves from and *next to the window it
// moves to (NULL when D's tab order gives none). NULL when the walk leaves
// top or makes no progress within its bound.
HWND SubdlgNextTabTarget(HWND top, MSG* msg, HWND* next);

// For an Alt+letter in msg (copy): the dialog or page holding the first
// button or static in z-order, depth first through the current pages, whose
// text has that mnemonic; msg->hwnd is set to that control. NULL for none.
HWND SubdlgFindMnemonic(HWND dialog, MSG* msg);
