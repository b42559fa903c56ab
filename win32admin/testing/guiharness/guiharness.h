// GUI test harness for the administration program: runs the program's
// dialogs in real windows under Wine + Xvfb, answers its message boxes, help
// calls and modal dialogs by script, drives controls by id, sends keys
// through the program's loop order (keyboard filter first) and saves
// screenshots as test artifacts. See README, "Writing a page test".
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/types.h"

namespace gui {

// ---- Seams: message boxes, help calls, modal dialogs ----

struct BoxRecord {
    HWND owner;
    std::string text;
    std::string caption;
    UINT style;
    int answer;
};

struct HelpRecord {
    HWND owner;
    std::string file;
    UINT command;
    ULONG_PTR data;
};

// One step of a driven modal dialog, run inside the dialog's own loop.
using DialogStep = std::function<void(HWND dialog)>;

// Hooks the program's message-box, help and modal-dialog seams for its
// lifetime, so nothing ever waits for a person. One instance at a time.
// A box or modal dialog that no script expects fails the test and is
// answered at once (IDOK for an OK box, IDCANCEL otherwise).
class Seams {
public:
    Seams();
    ~Seams();
    Seams(const Seams&) = delete;
    Seams& operator=(const Seams&) = delete;

    // Answers for the next boxes, in order (IDYES, IDNO, IDOK, ...).
    void AnswerBoxes(std::initializer_list<int> answers);
    // The next box after those answered: shown for real (MessageBoxA with
    // the program's owner), step run once inside its modal loop when it is
    // shown; the step ends it (PostMessageA(box, WM_COMMAND, IDNO, 0)). One
    // still open 2 s later fails the test and is closed (Cancel, or No).
    void ShowBox(DialogStep step);
    const std::vector<BoxRecord>& Boxes() const { return m_boxes; }
    void ClearBoxes() { m_boxes.clear(); }

    const std::vector<HelpRecord>& HelpCalls() const { return m_help; }
    void ClearHelpCalls() { m_help.clear(); }

    // The next modal dialog templateId: answered with result, not shown.
    void AnswerModal(u16 templateId, INT_PTR result);
    // The next modal dialog templateId: run for real, driven by steps.
    void DriveModal(u16 templateId, std::vector<DialogStep> steps);
    // Template ids of the modal dialogs opened, in order.
    const std::vector<u16>& ModalsOpened() const { return m_modals; }

    // Fails the test for scripted answers that nothing used.
    void ExpectAllUsed();

private:
    struct ModalScript {
        bool drive;
        INT_PTR result;
        std::vector<DialogStep> steps;
    };
    static int OnBox(void* self, HWND owner, const char* text, const char* caption, UINT style);
    static BOOL OnHelp(void* self, HWND owner, const char* file, UINT command, ULONG_PTR data);
    static INT_PTR OnModal(void* self, HINSTANCE instance, u16 templateId, HWND owner, DLGPROC proc,
                           LPARAM param);

    std::deque<int> m_answers;  // kShowBox: the next of m_shownBoxes
    std::deque<DialogStep> m_shownBoxes;
    std::vector<BoxRecord> m_boxes;
    std::vector<HelpRecord> m_help;
    std::map<u16, std::deque<ModalScript>> m_modalScripts;
    std::vector<u16> m_modals;
};

// Base fixture of GUI tests: seams hooked, scripts checked at the end.
class GuiTest : public ::testing::Test {
protected:
    void TearDown() override { seams.ExpectAllUsed(); }
    Seams seams;
};

// Runs the real modal dialog templateId (bypassing the seam's script),
// executing one step per tick of a timer inside its modal loop: what a
// step posts is handled by that loop before the next step runs. Shift and
// Ctrl are released before each step. A step (or the dialog) must end it;
// one still open 2 s after the last step fails the test and is cancelled.
INT_PTR RunModal(HINSTANCE instance, u16 templateId, HWND owner, DLGPROC proc, LPARAM param,
                 std::vector<DialogStep> steps);

// ---- Modeless dialogs and pages ----

// Creates dialog templateId of this program as a modeless dialog, shows it
// and handles the queue; destroy it with DestroyWindow.
HWND OpenDialog(u16 templateId, DLGPROC proc, HWND parent = nullptr, LPARAM param = 0);

// A page of the program as it lives in the main dialog: inside a
// SubdlgControl of a top window sized to the page, added with SubdlgAddPage,
// sent PageCmdActivate and shown. top is the top dialog for SubdlgLoop.
struct PageHost {
    HWND top;
    HWND container;
    HWND page;
};
PageHost HostPage(u16 templateId, DLGPROC proc, const char* caption = "Page");
void ClosePageHost(PageHost* host);

// ---- Stand-ins ----

struct CommandRecord {
    WPARAM wParam;
    LPARAM lParam;
};

// A visible popup window standing in for the main window or a parent: it
// records every WM_COMMAND it receives (sent or dispatched).
class RecordingWindow {
public:
    explicit RecordingWindow(const char* title = "stand-in", int width = 300, int height = 200);
    ~RecordingWindow();
    RecordingWindow(const RecordingWindow&) = delete;
    RecordingWindow& operator=(const RecordingWindow&) = delete;
    HWND Hwnd() const { return m_hwnd; }
    const std::vector<CommandRecord>& Commands() const { return m_commands; }
    void Clear() { m_commands.clear(); }

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND m_hwnd;
    std::vector<CommandRecord> m_commands;
};

// ---- The program's message loop ----

// What a loop does with a message before translating and dispatching it;
// TRUE means handled.
using LoopFilter = std::function<BOOL(MSG*)>;

// The loop order of the program's dialogs: SubdlgFilterMessage(top) first.
LoopFilter SubdlgLoop(HWND top);

// Handles every queued message (filter first, then Translate/Dispatch when
// it returns FALSE) until the queue is empty.
void Pump(const LoopFilter& filter = nullptr);

// ---- Keys ----

enum Modifiers { kNoMods = 0, kShift = 1, kCtrl = 2 };

// Holds Shift/Ctrl in the thread's keyboard state (GetKeyState reads it).
void HoldModifiers(int mods);

// Posts WM_KEYDOWN and WM_KEYUP of vk to the focus window (with mods held)
// and pumps them through filter; releases the modifiers afterwards.
void PressKey(UINT vk, int mods, const LoopFilter& filter);
// Alt+letter as the system delivers it: WM_SYSCHAR with bit 29 set.
void PressAlt(char letter, const LoopFilter& filter);

// The same without pumping, for steps of a modal dialog (its own loop
// handles them; the next step releases the modifiers).
void PostKey(UINT vk, int mods);
void PostAlt(char letter);

// ---- Controls by id ----

HWND Item(HWND dialog, int id);
void SetText(HWND dialog, int id, const std::string& text);
std::string Text(HWND dialog, int id);
std::string WindowText(HWND window);
// BM_CLICK: the button notifies its parent as on a real click.
void Click(HWND dialog, int id);
void SetCheck(HWND dialog, int id, bool checked);
bool Checked(HWND dialog, int id);
// Control id of the focus window (low word), 0 for none.
int FocusId();
// The texts of a combo box or of a list box, in their order.
std::vector<std::string> ComboTexts(HWND dialog, int id);
std::vector<std::string> ListBoxTexts(HWND dialog, int id);
// The selected text of a combo box, "(none)" when nothing is selected.
std::string ComboSelection(HWND dialog, int id);
// A choice in a drop-down list as the administrator makes it: the item
// reading text selected, then the notification the list sends its parent.
// False when no item reads text.
bool ChooseComboText(HWND dialog, int id, const std::string& text);

// ---- Setup and artifacts ----

// Registers "SubdlgControl" and "TabControl" for this program (once).
void RegisterControlClasses();

// $CORVANE_ARTIFACTS/<name>.png (the tree's artifacts folder).
std::string ArtifactPath(const std::string& name);

// Brings window's top-level window to the front, repaints it and saves what
// the screen shows of window as <name>.png in the artifacts folder.
bool SaveScreenshot(HWND window, const std::string& name);

}  // namespace gui
