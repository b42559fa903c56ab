// Import Options, dialog 156 (see import.h): the import dictionaries the
// server offers with their product dictionaries, "Ignore attributes", the
// profile every imported user gets and how the password is stored.
#include <cstdio>
#include <cstring>

#include "base/globalblock.h"
#include "import/import.h"
#include "model/dictload.h"
#include "model/nameset.h"
#include "model/namesetui.h"
#include "resource.h"
#include "ui/ctlhelp.h"
#include "ui/dialoghelp.h"
#include "ui/msgbox.h"
#include "ui/resstrings.h"

namespace {

constexpr u32 kFileNameMin = 4;
constexpr u32 kFileNameMax = 79;
constexpr u32 kBaseMax = 75;
constexpr u16 kNotOpened = 110;
constexpr const char kProfileClass[] = "++a-Profile";

DialogHelpTopic gHelp;

bool SameNoCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        char x = *a, y = *b;
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return *a == *b;
}

// The base name of a file name of 4-79 characters with the extension
// extension (any case), or false.
bool BaseOf(const char* name, const char* extension, char* base, u32 size) {
    const u32 n = u32(std::strlen(name));
    if (n < kFileNameMin || n > kFileNameMax || name[n - 4] != '.' || !SameNoCase(name + n - 3, extension)) return false;
    std::snprintf(base, size, "%.*s", int(n - 4), name);
    return true;
}

// Whether the list holds base with the extension "dct", in any case.
bool HasProductDictionary(const char* list, const char* base) {
    char other[kFileNameMax + 1];
    for (const char* p = list; *p; p += std::strlen(p) + 1)
        if (BaseOf(p, "dct", other, sizeof other) && SameNoCase(other, base)) return true;
    return false;
}

// The import dictionaries that have a product dictionary into 1133; false
// when the server's list could not be had (shown).
bool FillDictionaries(HWND dialog) {
    char* list = nullptr;
    u32 count = 0;
    if (!DictListFiles(&list, &count)) {
        UiShowStatusError(IDS_MERIXCON_ERROR, IDS_IMPORT_DICTIONARY_ERROR, kNotOpened);
        return false;
    }
    char base[kFileNameMax + 1];
    for (const char* p = list; *p; p += std::strlen(p) + 1)
        if (BaseOf(p, "dci", base, sizeof base) && HasProductDictionary(list, base))
            UiAddComboText(dialog, IDC_IMPORT_DICTIONARY, base);
    GlobalBlockFree(list);
    return true;
}

// "<no profile>" and the profiles (the scratch object left out); a failed
// read leaves the names out.
void FillProfiles(HWND dialog) {
    UiAddComboText(dialog, IDC_IMPORT_PROFILE, ResLoadString(IDS_NO_PROFILE));
    OrderedSet* set = nullptr;
    if (DbLoadClassNamesLocked(&set, kProfileClass) == 0) {
        UiAddSetToCombo(dialog, IDC_IMPORT_PROFILE, set);
        SetFree(set);
    }
    UiSelectComboText(dialog, IDC_IMPORT_PROFILE, ResLoadString(IDS_NO_PROFILE));
}

BOOL OnInitDialog(HWND dialog, LPARAM lParam) {
    SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    gHelp.set = false;
    if (!FillDictionaries(dialog)) {
        EndDialog(dialog, 0);
        return TRUE;
    }
    if (SendDlgItemMessageA(dialog, IDC_IMPORT_DICTIONARY, CB_GETCOUNT, 0, 0) <= 0) {
        UiShowErrorBox(dialog, IDS_NO_IMPORT_DICTIONARIES);
        EndDialog(dialog, 0);
        return TRUE;
    }
    SendDlgItemMessageA(dialog, IDC_IMPORT_DICTIONARY, CB_SETCURSEL, 0, 0);
    FillProfiles(dialog);
    CheckDlgButton(dialog, IDC_IMPORT_PAP_OR_CHAP, BST_CHECKED);
    DialogHelpSet(&gHelp, kImportOptionsHelp);
    return TRUE;
}

// Loads the chosen dictionary and its product dictionary; false (shown)
// when either will not load.
bool LoadDictionaries(HWND dialog) {
    char base[kBaseMax + 1];
    if (UiGetComboText(dialog, IDC_IMPORT_DICTIONARY, base, sizeof base) >= kUiNoText) return false;
    char name[kBaseMax + 5];
    std::snprintf(name, sizeof name, "%s.dci", base);
    if (!DictLoad(dialog, name, &gImportDictAttrs, &gImportDictValues)) return false;
    std::snprintf(name, sizeof name, "%s.dct", base);
    return DictLoad(dialog, name, &gProductDictAttrs, &gProductDictValues) != 0;
}

void OnOk(HWND dialog) {
    if (!LoadDictionaries(dialog)) {
        UiShowStatusError(IDS_MERIXCON_ERROR, IDS_IMPORT_DICTIONARY_ERROR, kNotOpened);
        EndDialog(dialog, 0);
        return;
    }
    auto* options = reinterpret_cast<ImportOptions*>(GetWindowLongPtrA(dialog, DWLP_USER));
    if (options) {
        // The profile list is sorted, so "<no profile>" is known by its
        // text, not by its place.
        char profile[sizeof options->profile];
        if (UiGetComboText(dialog, IDC_IMPORT_PROFILE, profile, sizeof profile) >= kUiNoText ||
            std::strcmp(profile, ResLoadString(IDS_NO_PROFILE)) == 0)
            profile[0] = '\0';
        std::memcpy(options->profile, profile, sizeof profile);
        options->papOnly = IsDlgButtonChecked(dialog, IDC_IMPORT_PAP_ONLY) == BST_CHECKED;
        options->ignoreAttributes = IsDlgButtonChecked(dialog, IDC_IMPORT_IGNORE_ATTRIBUTES) == BST_CHECKED;
    }
    EndDialog(dialog, 1);
}

}  // namespace

INT_PTR CALLBACK ImportOptionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: return OnInitDialog(dialog, lParam);
        case WM_COMMAND:
            if (wParam == CmdHelp) {
                HelpShowContext(kImportOptionsHelp);
                return TRUE;
            }
            if (LOWORD(wParam) == IDOK) {
                OnOk(dialog);
                return TRUE;
            }
            if (LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, 0);
                return TRUE;
            }
            return FALSE;
        case WM_DESTROY:
            DialogHelpRestore(&gHelp);
            return FALSE;
        default: return FALSE;
    }
}
