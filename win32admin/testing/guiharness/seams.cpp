// Test hooks on the program's three seams: message boxes, help calls and
// modal dialogs, answered by script and recorded.
#include <cstring>

#include "testing/guiharness/guiharness.h"
#include "ui/dialogbox.h"
#include "ui/help.h"
#include "ui/msgbox.h"

namespace gui {

namespace {
Seams* gActive;

// An answer that stands for a box shown for real.
constexpr int kShowBox = -1;
constexpr UINT kShownBoxTickMs = 10;
constexpr int kShownBoxTicks = 200;  // about 2 s

struct ShownBox {
    const char* caption;  // as the box shows it: "Error" for none
    UINT style;
    DialogStep step;
    bool stepped;
    int ticks;
};
ShownBox* gShownBox;

BOOL CALLBACK FindBox(HWND window, LPARAM found) {
    char className[16] = "", caption[256] = "";
    GetClassNameA(window, className, sizeof className);
    GetWindowTextA(window, caption, sizeof caption);
    if (std::strcmp(className, "#32770") != 0 || !IsWindowVisible(window) ||
        std::strcmp(caption, gShownBox->caption) != 0)
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

void CALLBACK ShownBoxTick(HWND, UINT, UINT_PTR, DWORD) {
    ShownBox* shown = gShownBox;
    if (!shown) return;
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&box));
    if (box && !shown->stepped) {
        shown->stepped = true;
        shown->step(box);
    } else if (++shown->ticks == kShownBoxTicks && box) {
        // A Yes/No box has no Cancel to take.
        const bool yesNo = (shown->style & MB_TYPEMASK) == MB_YESNO;
        ADD_FAILURE() << "shown box \"" << shown->caption << "\" still open: closed";
        PostMessageA(box, WM_COMMAND, yesNo ? IDNO : IDCANCEL, 0);
    }
}

int ShowRealBox(HWND owner, const char* text, const char* caption, UINT style, DialogStep step) {
    ShownBox shown{caption ? caption : "Error", style, std::move(step), false, 0};
    gShownBox = &shown;
    const UINT_PTR timer = SetTimer(nullptr, 0, kShownBoxTickMs, ShownBoxTick);
    const int answer = MessageBoxA(owner, text, caption, style);
    KillTimer(nullptr, timer);
    gShownBox = nullptr;
    EXPECT_TRUE(shown.stepped) << "shown box \"" << shown.caption << "\" ended before its step";
    return answer;
}

}  // namespace

Seams::Seams() {
    EXPECT_EQ(gActive, nullptr) << "only one gui::Seams at a time";
    gActive = this;
    UiSetMessageBoxHook(&Seams::OnBox, this);
    HelpSetCallHook(&Seams::OnHelp, this);
    UiSetDialogBoxHook(&Seams::OnModal, this);
}

Seams::~Seams() {
    UiSetMessageBoxHook(nullptr, nullptr);
    HelpSetCallHook(nullptr, nullptr);
    UiSetDialogBoxHook(nullptr, nullptr);
    gActive = nullptr;
}

// Appends, so answers from several calls are used in the order they were given.
void Seams::AnswerBoxes(std::initializer_list<int> answers) {
    m_answers.insert(m_answers.end(), answers.begin(), answers.end());
}

void Seams::ShowBox(DialogStep step) {
    m_answers.push_back(kShowBox);
    m_shownBoxes.push_back(std::move(step));
}

void Seams::AnswerModal(u16 templateId, INT_PTR result) {
    m_modalScripts[templateId].push_back(ModalScript{false, result, {}});
}

void Seams::DriveModal(u16 templateId, std::vector<DialogStep> steps) {
    m_modalScripts[templateId].push_back(ModalScript{true, 0, std::move(steps)});
}

void Seams::ExpectAllUsed() {
    EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " scripted box answers left unused";
    for (auto& [id, scripts] : m_modalScripts)
        EXPECT_TRUE(scripts.empty()) << "modal dialog " << id << " was scripted but not opened";
}

int Seams::OnBox(void* self, HWND owner, const char* text, const char* caption, UINT style) {
    auto* seams = static_cast<Seams*>(self);
    int answer;
    if (!seams->m_answers.empty()) {
        answer = seams->m_answers.front();
        seams->m_answers.pop_front();
        if (answer == kShowBox) {
            DialogStep step = std::move(seams->m_shownBoxes.front());
            seams->m_shownBoxes.pop_front();
            answer = ShowRealBox(owner, text, caption, style, std::move(step));
        }
    } else {
        answer = (style & MB_TYPEMASK) == MB_OK ? IDOK : IDCANCEL;
        ADD_FAILURE() << "unexpected message box \"" << (caption ? caption : "") << "\": "
                      << (text ? text : "");
    }
    seams->m_boxes.push_back(BoxRecord{owner, text ? text : "", caption ? caption : "", style, answer});
    return answer;
}

BOOL Seams::OnHelp(void* self, HWND owner, const char* file, UINT command, ULONG_PTR data) {
    static_cast<Seams*>(self)->m_help.push_back(HelpRecord{owner, file ? file : "", command, data});
    return TRUE;
}

INT_PTR Seams::OnModal(void* self, HINSTANCE instance, u16 templateId, HWND owner, DLGPROC proc,
                       LPARAM param) {
    auto* seams = static_cast<Seams*>(self);
    seams->m_modals.push_back(templateId);
    // Scripts queue separately for each template id. Looking up an unknown id adds an empty queue,
    // which ExpectAllUsed accepts.
    auto& scripts = seams->m_modalScripts[templateId];
    if (scripts.empty()) {
        ADD_FAILURE() << "unexpected modal dialog " << templateId;
        return IDCANCEL;
    }
    // Taken off the queue before it runs, so a step that opens the same template again gets the
    // next script, not this one.
    ModalScript script = std::move(scripts.front());
    scripts.pop_front();
    if (!script.drive) return script.result;
    return RunModal(instance, templateId, owner, proc, param, std::move(script.steps));
}

}  // namespace gui
