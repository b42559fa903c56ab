// Ids of the attribute panels' test host: an editor page with the name
// combo box, Save and Reset (as the Users page has them) and a container
// holding the three panels; and a dialog of three containers standing in
// for the main window's page container (the Users page is its page 3).
#pragma once
#define IDD_ATTR_PANELS_HOST      9610
#define IDC_ATTR_PANELS_CONTAINER 101
#define IDD_USERS_PAGE_STANDIN    9611
