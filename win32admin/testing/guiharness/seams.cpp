// Test hooks on the program's three seams: message boxes, help calls and
// modal dialogs, answered by script and recorded.
#include "testing/guiharness/guiharness.h"
#include "ui/dialogbox.h"
#include "ui/help.h"
#include "ui/msgbox.h"

namespace gui {

namespace {
// Takes over the program's message boxes, help calls and modal dialogs while a Seams object lives.
// The constructor installs three static hooks with the object as their context, and the destructor
// removes them. Each hook records its call; boxes and dialogs also use up the answers a test
// queued. gActive serves just to detect a second instance.
Seams* gActive;
}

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
    } else {
        // The mask drops icon and other flags: MB_OK | MB_ICONWARNING still gives IDOK, while
        // MB_YESNO gives IDCANCEL.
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
