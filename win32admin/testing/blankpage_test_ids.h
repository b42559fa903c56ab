// Id of the blank page that tests put in the place of pages they do not
// exercise (dialog in blankpage_test.rc).
#pragma once
#define IDD_BLANK_PAGE 9990
