// Driven modal dialogs: the real dialog runs its own modal loop, and a timer
// of the dialog runs one scripted step per tick inside that loop.
#include "testing/guiharness/guiharness.h"
#include "ui/dialogbox.h"

namespace gui {

namespace {

constexpr UINT_PTR kStepTimer = 0x6A17;
constexpr UINT kStepMs = 10;
constexpr int kIdleTicksAfterLastStep = 200;  // about 2 s
const char kRunProp[] = "guiharness.run";

struct DrivenRun {
    DLGPROC proc;
    LPARAM param;
    std::vector<DialogStep> steps;
    std::size_t next;
    int idleTicks;
    bool busy;
    HWND dialog;
};

// Runs of nested driven dialogs; only the innermost takes steps.
std::vector<DrivenRun*> gRuns;
// The run whose dialog is being created (messages before WM_INITDIALOG).
DrivenRun* gPending;

void Tick(DrivenRun* run) {
    if (gRuns.empty() || gRuns.back() != run || run->busy) return;
    // The modal loop shows its dialog only once the queue is first empty; on
    // a loaded machine the step timer can expire before that, and a step
    // would then find every control invisible.
    bool shown = IsWindowVisible(run->dialog);
    if (shown && run->next < run->steps.size()) {
        HoldModifiers(kNoMods);
        run->busy = true;
        DialogStep step = run->steps[run->next++];
        step(run->dialog);
        run->busy = false;
    } else if (++run->idleTicks > kIdleTicksAfterLastStep) {
        ADD_FAILURE() << (shown ? "driven modal dialog still open after its last step: cancelled"
                                : "driven modal dialog never shown: cancelled");
        EndDialog(run->dialog, IDCANCEL);
    }
}

INT_PTR CALLBACK DrivenProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* run = static_cast<DrivenRun*>(GetPropA(dialog, kRunProp));
    if (!run) {
        run = gPending;
        if (!run) return FALSE;
        if (message == WM_INITDIALOG) {
            gPending = nullptr;
            run->dialog = dialog;
            SetPropA(dialog, kRunProp, run);
            SetTimer(dialog, kStepTimer, kStepMs, nullptr);
            lParam = run->param;
        }
    }
    if (message == WM_TIMER && wParam == kStepTimer) {
        Tick(run);
        return TRUE;
    }
    INT_PTR result = run->proc(dialog, message, wParam, lParam);
    if (message == WM_NCDESTROY) RemovePropA(dialog, kRunProp);
    return result;
}

}  // namespace

INT_PTR RunModal(HINSTANCE instance, u16 templateId, HWND owner, DLGPROC proc, LPARAM param,
                 std::vector<DialogStep> steps) {
    DrivenRun run{proc, param, std::move(steps), 0, 0, false, nullptr};
    gRuns.push_back(&run);
    DrivenRun* outerPending = gPending;
    gPending = &run;
    INT_PTR result = UiDialogBoxDirect(instance, templateId, owner, DrivenProc, (LPARAM)&run);
    gPending = outerPending;
    gRuns.pop_back();
    HoldModifiers(kNoMods);
    EXPECT_NE(run.dialog, nullptr) << "modal dialog " << templateId << " was not created";
    EXPECT_EQ(run.next, run.steps.size()) << "modal dialog " << templateId << " ended before step "
                                          << run.next + 1 << " of " << run.steps.size();
    return result;
}

}  // namespace gui
