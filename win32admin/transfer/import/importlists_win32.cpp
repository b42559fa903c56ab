// The selection dialog's lists and the Import Status dialog as the import
// passes drive them (see import.h). The selected texts of a list are read
// once per pass into a sorted table, so that every object's test is a
// search in it, not a walk over the list.
#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "base/textcase.h"
#include "import/import.h"
#include "import/importstatus.h"
#include "resource.h"
#include "shared/transfersel.h"
#include "ui/ctlhelp.h"
#include "ui/msgbox.h"

namespace {

// The selected texts of each list, read at the first test of a pass.
std::map<u16, std::vector<std::string>> gSelected;

bool LessNoCase(const std::string& a, const std::string& b) { return TextCompareNoCase(a.c_str(), b.c_str()) < 0; }

// The page that holds a list, or 0.
u16 PageOf(u16 listId) {
    for (u16 i = 0; i < kTransferSelPageCount; ++i)
        if (TransferSelPages[i].list == listId) return u16(i + 1);
    return 0;
}

HWND PageWindow(u16 listId) { return TransferSelPage(PageOf(listId)); }

// Every selected text of the list, however many there are: a selection
// list of the control helpers ends at 32,768 bytes, which the names of a
// few thousand users already pass.
const std::vector<std::string>& SelectedTexts(u16 listId) {
    auto found = gSelected.find(listId);
    if (found != gSelected.end()) return found->second;
    std::vector<std::string>& texts = gSelected[listId];
    HWND list = GetDlgItem(PageWindow(listId), listId);
    const LRESULT count = list ? SendMessageA(list, LB_GETSELCOUNT, 0, 0) : 0;
    if (count > 0) {
        std::vector<int> indexes(static_cast<size_t>(count));
        const LRESULT got = SendMessageA(list, LB_GETSELITEMS, WPARAM(count), reinterpret_cast<LPARAM>(indexes.data()));
        for (LRESULT i = 0; i < got && i < count; ++i) {
            const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, WPARAM(indexes[size_t(i)]), 0);
            if (length < 0) continue;
            std::string text(size_t(length) + 1, '\0');
            const LRESULT copied =
                SendMessageA(list, LB_GETTEXT, WPARAM(indexes[size_t(i)]), reinterpret_cast<LPARAM>(&text[0]));
            if (copied < 0) continue;
            text.resize(size_t(copied));
            texts.push_back(std::move(text));
        }
    }
    std::sort(texts.begin(), texts.end(), LessNoCase);
    return texts;
}

void ResetList(void*, u16 listId) { SendDlgItemMessageA(PageWindow(listId), listId, LB_RESETCONTENT, 0, 0); }

void AddListText(void*, u16 listId, const char* text) { UiAddListText(PageWindow(listId), listId, text); }

void AddListTextUnique(void*, u16 listId, const char* text) { UiAddListTextUnique(PageWindow(listId), listId, text); }

bool IsSelected(void*, u16 listId, const char* text) {
    const std::vector<std::string>& texts = SelectedTexts(listId);
    return std::binary_search(texts.begin(), texts.end(), std::string(text), LessNoCase);
}

// Every list and every All and None button but those of the Users page.
void DisableOtherPages(void*) {
    for (u16 i = 1; i <= kTransferSelPageCount; ++i) {
        if (i == kSelPageUsers) continue;
        const TransferSelPageInfo& info = TransferSelPages[i - 1];
        for (int id : {info.list, info.all, info.none}) EnableWindow(GetDlgItem(TransferSelPage(i), id), FALSE);
    }
}

// Without the status dialog no Replace question could be answered.
bool StatusOpen(void* dialog) {
    if (ImportStatusOpen(static_cast<HWND>(dialog))) return true;
    UiShowErrorBox(static_cast<HWND>(dialog), IDS_STATUS_OUT_OF_MEMORY);
    return false;
}
void StatusClose(void*) { ImportStatusClose(); }

void ShowImporting(void*, const char* classText, const char* object) {
    ImportStatusSetNames(classText, object);
    ImportStatusShowImporting();
}

void AskReplace(void*, const char* classText, const char* object) {
    ImportStatusSetNames(classText, object);
    ImportStatusAskReplace();
}

bool Pump(void*) { return ImportStatusPump(); }

}  // namespace

void ImportForgetSelections() { gSelected.clear(); }

ImportUi ImportDialogUi(HWND selectionDialog) {
    return {selectionDialog, ResetList,    AddListText, AddListTextUnique, IsSelected, DisableOtherPages,
            StatusOpen,      StatusClose,  ShowImporting, AskReplace,      Pump};
}
