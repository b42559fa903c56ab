// The wait cursor shown during long work; the main loop ends it after each
// message it dispatches.
#pragma once

// Shows the hourglass and remembers the cursor it replaced; does nothing
// while the hourglass is already shown.
void UiBeginWaitCursor();

// Brings back the remembered cursor, when the hourglass is shown.
void UiEndWaitCursor();
