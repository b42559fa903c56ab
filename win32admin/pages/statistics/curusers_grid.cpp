// The Current Users window's side of the grid: cell and title texts, the
// row, click and key notifications that drive the selection, and the
// header's button and width notifications that swap two columns. Every
// notification is read from the grid's record; a column or row outside
// the table, or a missing record, is ignored.
#include "resource.h"
#include "statistics/curusers_internal.h"
#include "ui/ctlhelp.h"

namespace {

bool ColumnInRange(i32 column) { return column >= 0 && column < kSessionColumnCount; }

// Copies text into the grid's buffer of kGridTextSize bytes, cut to fit.
void PutText(GridNotify* record, const char* text) {
    if (record->text == nullptr) return;
    u32 n = 0;
    if (text)
        for (; n + 1 < kGridTextSize && text[n]; ++n) record->text[n] = text[n];
    record->text[n] = '\0';
}

void CellText(GridNotify* record) {
    record->cellKind = 0;
    record->textColor = gCurUsers.textColor;
    record->background = gCurUsers.background;
    const i32 row = record->row;
    if (!ColumnInRange(record->column)) {
        PutText(record, nullptr);
        return;
    }
    const SessionColumn& column = gCurUsers.columns[record->column];
    record->alignment = column.alignment;
    const bool hasRecord = gCurUsers.count > 0 && gCurUsers.rows && static_cast<u32>(row) < gCurUsers.count;
    PutText(record, hasRecord ? CurUsersCellText(gCurUsers.rows[row], &column) : nullptr);
    if (CurUsersIsSelected(&gCurUsers.selection, row)) {
        record->textColor = GetSysColor(COLOR_HIGHLIGHTTEXT);
        record->background = GetSysColor(COLOR_HIGHLIGHT);
    }
}

void Apply(HWND dialog, u32 actions) {
    if (actions & kSelRepaint) InvalidateRect(gCurUsers.grid, nullptr, FALSE);
    if (actions & kSelUpdateDelete) CurUsersUpdateDelete(dialog);
    if (actions & kSelPostDelete) PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_SESSION_DELETE, BN_CLICKED), 0);
}

void StartDrag(HWND dialog, i32 column) {
    if (gCurUsers.selection.dragging) return;
    gCurUsers.selection.dragging = true;
    gUiBusyFlag = TRUE;
    gCurUsers.draggedColumn = column;
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(dialog, GWLP_HINSTANCE));
    // Not shared, so that it can be destroyed when the drag ends.
    gCurUsers.dragCursor = static_cast<HCURSOR>(
        LoadImageA(instance, MAKEINTRESOURCEA(IDC_CURSOR_DRAG_COLUMN), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE));
    gCurUsers.previousCursor = SetCursor(gCurUsers.dragCursor);
}

// Swaps display positions a and b: titles, kinds, alignments and widths;
// the records are sorted again and the selection is cleared.
void SwapColumns(HWND dialog, int a, int b) {
    CurUsersSwapColumns(gCurUsers.columns, a, b);
    if (gCurUsers.set) {
        OrderedSet* sorted = CurUsersResort(gCurUsers.set, gCurUsers.columns);
        if (sorted) gCurUsers.set = sorted;
        if (gCurUsers.rows) CurUsersBuildRows(gCurUsers.set, gCurUsers.rows, gCurUsers.count);
    }
    const u32 width = gCurUsers.widths[a];
    gCurUsers.widths[a] = gCurUsers.widths[b];
    gCurUsers.widths[b] = width;
    SendMessageA(gCurUsers.grid, GridMsgSetColumnWidth, a, gCurUsers.widths[a]);
    SendMessageA(gCurUsers.grid, GridMsgSetColumnWidth, b, gCurUsers.widths[b]);
    CurUsersClearSelection(&gCurUsers.selection);
    PgRepaint(gCurUsers.grid);
}

void HeaderButton(HWND dialog, const GridNotify* record) {
    if (record->pressed) {
        if (ColumnInRange(record->column)) StartDrag(dialog, record->column);
        return;
    }
    if (!gCurUsers.selection.dragging) return;
    const int dragged = gCurUsers.draggedColumn;
    CurUsersEndDrag();
    // Released over its own column, or outside the seven: the drag just ends.
    if (!ColumnInRange(record->column) || record->column == dragged) return;
    SwapColumns(dialog, dragged, record->column);
    CurUsersUpdateDelete(dialog);
}

}  // namespace

void CurUsersEndDrag() {
    if (!gCurUsers.selection.dragging) return;
    SetCursor(gCurUsers.previousCursor);
    if (gCurUsers.dragCursor) DestroyCursor(gCurUsers.dragCursor);
    gCurUsers.dragCursor = gCurUsers.previousCursor = nullptr;
    gCurUsers.draggedColumn = -1;
    gCurUsers.selection.dragging = false;
    gUiBusyFlag = FALSE;
}

void CurUsersOnGridNotify(HWND dialog) {
    GridNotify* record = gCurUsers.notify;
    if (record == nullptr || record->row < 0) return;
    CurUsersSelection* selection = &gCurUsers.selection;
    switch (record->code) {
    case GridNotifyCellText: CellText(record); break;
    case GridNotifyRowChanged: Apply(dialog, CurUsersOnRow(selection, record->row, record->value)); break;
    case GridNotifyKey: {
        const bool deleteEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_SESSION_DELETE)) != FALSE;
        Apply(dialog, CurUsersOnKey(selection, record->row, record->value, deleteEnabled));
        break;
    }
    case GridNotifyClick:
    case GridNotifyDoubleClick: Apply(dialog, CurUsersOnClick(selection, record->row, record->value)); break;
    default: break;
    }
}

void CurUsersOnHeaderNotify(HWND dialog) {
    GridNotify* record = gCurUsers.notify;
    if (record == nullptr) return;
    switch (record->code) {
    case GridNotifyCellText:
        PutText(record, ColumnInRange(record->column) ? gCurUsers.columns[record->column].title : nullptr);
        break;
    case GridNotifyClick: HeaderButton(dialog, record); break;
    case GridNotifyWidthChanged:
        if (ColumnInRange(record->column)) gCurUsers.widths[record->column] = static_cast<u32>(record->value);
        break;
    default: break;
    }
}
