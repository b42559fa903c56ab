// A modal dialog's own help topic: made current once the dialog is set up
// at WM_INITDIALOG, the topic before it put back at WM_DESTROY. One such
// dialog is open at a time, so one saved topic a dialog kind will do.
#pragma once
#include <windows.h>

#include "base/types.h"
#include "ui/help.h"

// For the two messages that open and close the dialog. WM_INITDIALOG: calls
// init(dialog), then makes helpContext current, keeping the topic before in
// *previous, and answers TRUE. WM_DESTROY: makes *previous current again and
// answers FALSE. true with the answer in *answer for those two messages;
// false for any other, *answer untouched.
template <class Init>
bool DialogHelpMessage(HWND dialog, UINT message, u16 helpContext, u16* previous, Init init, INT_PTR* answer) {
    switch (message) {
    case WM_INITDIALOG:
        init(dialog);
        *previous = HelpSetContext(helpContext);
        *answer = TRUE;
        return true;
    case WM_DESTROY:
        HelpSetContext(*previous);
        *answer = FALSE;
        return true;
    }
    return false;
}

// The same for a dialog whose set-up may fail: the topic is made current
// by DialogHelpSet once the set-up succeeded, and put back by
// DialogHelpRestore (at WM_DESTROY) only then.
struct DialogHelpTopic {
    u16 previous;
    bool set;
};

inline void DialogHelpSet(DialogHelpTopic* topic, u16 helpContext) {
    topic->previous = HelpSetContext(helpContext);
    topic->set = true;
}

inline void DialogHelpRestore(DialogHelpTopic* topic) {
    if (topic->set) HelpSetContext(topic->previous);
    topic->set = false;
}
