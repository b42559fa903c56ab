// The error boxes that the server requests show themselves (the product
// list's two boxes), through one function and a replaceable hook so that
// tests answer them instead of a person.
#pragma once
#include <windows.h>

#include "types.h"

typedef int(WINAPI* SrvMessageBoxFn)(HWND owner, LPCSTR text, LPCSTR caption, UINT style);

// NULL restores MessageBoxA.
void SrvSetMessageBoxHook(SrvMessageBoxFn hook);

// An error box with the caption "ERROR" (string 1018), the error icon and
// OK, owned by owner. textId names the text's string (1181, 1164); text is
// that string.
void SrvShowErrorBox(HWND owner, u16 textId, const char* text);
