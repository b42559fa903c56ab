// Copies what the screen shows of a window into a PNG file. Shared by the
// GUI harness and the uninstaller's test driver. Win32 only.
#pragma once
#include <windows.h>

#include <string>

namespace gui {

// False when the window has no area or the file cannot be written.
bool CaptureWindowToPng(HWND window, const std::string& path);

}  // namespace gui
