// The page container window class and its page table.
#include "ui/subdlg.h"

#include "ui/ctlclass.h"

namespace {

// RegisterStateClass registers the class under this name and SubdlgIsContainer compares against
// it, so both must use the same constant.
const char kClassName[] = "SubdlgControl";

// Only a SubdlgControl has a state: window long 0 of any other window (a
// dialog's message result, say) is never taken for one.
SubdlgState* StateOf(HWND container) {
    if (!SubdlgIsContainer(container)) return nullptr;
    return reinterpret_cast<SubdlgState*>(GetWindowLongPtrA(container, 0));
}

// The marker of page, NULL when it has none.
HWND FindMarker(HWND page) {
    // Looks at direct children only, so a marker inside a nested page is not found.
    for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (SubdlgIsMarker(child)) return child;
    return nullptr;
}

LRESULT CALLBACK SubdlgWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        // Zeroed memory means no current page and an empty table; GMEM_FIXED makes the returned
        // handle the pointer itself.
        auto* state = static_cast<SubdlgState*>(GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, sizeof(SubdlgState)));
        // -1 makes the window's creation fail, so no container exists without its state.
        if (!state) return -1;
        // Index 0 means "no page", so the first page gets 1.
        state->nextIndex = 1;
        SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(state));
        return 0;
    }
    case WM_DESTROY: {
        SubdlgState* state = StateOf(window);
        // Cleared before the memory is freed. Child pages are destroyed after their parent's
        // WM_DESTROY, and calls they make on the container then find no state instead of a freed
        // one.
        SetWindowLongPtrA(window, 0, 0);
        if (state) GlobalFree(state);
        return 0;
    }
    case WM_SETFOCUS: {
        HWND page = SubdlgGetCurrentPage(window);
        HWND marker = page ? FindMarker(page) : nullptr;
        if (marker) {
            // The search starts at the marker and wraps, so it yields the page's first control
            // whether the marker stands first or last in the tab order.
            HWND first = GetNextDlgTabItem(page, marker, FALSE);
            if (first) SetFocus(first);
        }
        return 0;
    }
    case WM_NCHITTEST:
        // Lets mouse hits pass to the window beneath; the pages' controls are windows of their own
        // and still get theirs.
        return HTTRANSPARENT;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

BOOL SubdlgRegisterClass(HINSTANCE instance) { return RegisterStateClass(instance, kClassName, SubdlgWndProc); }

u32 SubdlgAddPage(HWND container, HINSTANCE instance, LPCSTR templateName, DLGPROC proc) {
    SubdlgState* state = StateOf(container);
    if (!state) return 0;
    // Entry 255 is the last one the table has.
    if (state->nextIndex >= sizeof state->pages / sizeof state->pages[0]) return 0;
    HWND page = CreateDialogParamA(instance, templateName, container, proc, 0);
    if (!page) return 0;
    // The page's own WM_INITDIALOG may have added pages; take the index now.
    state = StateOf(container);
    // Creating the page ran its dialog procedure, which may have filled the table or destroyed the
    // container, so both checks are repeated. A page that adds another while being created gets
    // the higher index: the inner one takes 1, the outer 2.
    if (!state || state->nextIndex >= sizeof state->pages / sizeof state->pages[0]) {
        DestroyWindow(page);
        return 0;
    }
    u32 index = state->nextIndex++;
    state->pages[index] = page;
    ShowWindow(page, SW_HIDE);
    return index;
}

void SubdlgBroadcast(HWND container, UINT message, WPARAM wParam, LPARAM lParam) {
    SubdlgState* state = StateOf(container);
    if (!state) return;
    // nextIndex is read anew each round, so pages added by a handler during the broadcast get the
    // message too.
    for (u32 i = 1; i < state->nextIndex; ++i) {
        if (state->pages[i]) SendMessageA(state->pages[i], message, wParam, lParam);
        state = StateOf(container);  // a page may end the container
        if (!state) return;
    }
}

int SubdlgShowPage(HWND container, u32 index) {
    SubdlgState* state = StateOf(container);
    if (!state || index >= state->nextIndex) return 0;
    if (index == state->currentIndex) return 1;
    // With no page shown this reads entry 0, which stays NULL, so nothing is hidden.
    HWND old = state->pages[state->currentIndex];
    if (old) {
        ShowWindow(old, SW_HIDE);
        RECT area;
        GetWindowRect(old, &area);
        HWND parent = GetParent(container);
        // Converts the rectangle from screen to parent coordinates, treating its two corners as
        // two points.
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&area), 2);
        InvalidateRect(parent, &area, TRUE);
    }
    state->currentIndex = index;
    if (state->pages[index]) ShowWindow(state->pages[index], SW_SHOWNORMAL);
    return 1;
}

BOOL SubdlgIsContainer(HWND window) {
    if (!window) return FALSE;
    // One byte more than the name needs. A longer class name is cut to 14 characters and so fails
    // the length test against 13, instead of passing as a match.
    char name[sizeof kClassName + 1];
    int length = GetClassNameA(window, name, sizeof name);
    return length == (int)sizeof kClassName - 1 && lstrcmpA(name, kClassName) == 0;
}

HWND SubdlgGetPage(HWND container, u32 index) {
    SubdlgState* state = StateOf(container);
    if (!state || index == 0 || index >= state->nextIndex) return nullptr;
    return state->pages[index];
}

u32 SubdlgGetCurrentIndex(HWND container) {
    SubdlgState* state = StateOf(container);
    return state ? state->currentIndex : 0;
}

HWND SubdlgGetCurrentPage(HWND container) {
    return SubdlgGetPage(container, SubdlgGetCurrentIndex(container));
}

BOOL SubdlgIsMarker(HWND window) {
    // Comparing the low word accepts 0x8000 as well as its sign-extended form 0xFFFF8000.
    return window && LOWORD(GetWindowLongPtrA(window, GWLP_ID)) == SubdlgMarkerId;
}
