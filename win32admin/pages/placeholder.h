// The blank page (dialog IDD_PLACEHOLDER_PAGE) that stands in the main
// window's page table for each page not built yet.
#pragma once
#include <windows.h>

// Answers the page commands 900-903 and nothing else: never refuses to be
// left, keeps no data.
INT_PTR CALLBACK PlaceholderPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
