// Drawing of the attribute panels' owner-drawn list: the shared font and
// state bitmaps, created with the first panel and deleted with the last,
// and one list line. For the panels' own files.
#pragma once
#include <windows.h>

#include "base/types.h"
#include "model/attritem.h"

// The font description the panels' lines are drawn from (strike-out added
// for subtracted instances); gAttrListFont is made from it.
extern LOGFONTA gAttrPanelLogFont;

// The font from panel's dialog font, and the bitmaps ERROR, PROFILE,
// OVERWRITE and SUBTRACT; PanelFreeDrawResources deletes all of them.
void PanelLoadDrawResources(HWND panel);
void PanelFreeDrawResources();

// The bitmap a line shows for an instance: ERROR for any state but 0,
// 0x100 and 0x200, else SUBTRACT, PROFILE, OVERWRITE (state 0x200) or none.
HBITMAP PanelStateBitmap(const AttributeItem& item);

// WM_DRAWITEM of list 7000 of a panel of kind.
void PanelDrawItem(HWND panel, u16 kind, const DRAWITEMSTRUCT* draw);
