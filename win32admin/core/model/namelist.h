// Name lists as DbLoadNameList gives them: NUL-ended names one after
// another, closed by an empty name. Portable.
#pragma once
#include "base/types.h"

// Removes every name equal to name (bytewise) from list in place, moving
// the names behind it forward; returns how many were removed. A NULL list
// is left alone.
u32 NameListRemove(char* list, const char* name);
