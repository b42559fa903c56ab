// The Add New User dialog is not built yet: the Users page's Add does
// nothing (and claims nothing) until the dialog's own file takes the place
// of this one.
#include "pages/users.h"

void RunAddNewUserDialog(HWND) {}
