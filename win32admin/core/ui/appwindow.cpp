// The program's instance and main window (see appwindow.h).
#include "ui/appwindow.h"

HINSTANCE gInstance;
HWND gMainWindow;
HWND gPageContainer;
