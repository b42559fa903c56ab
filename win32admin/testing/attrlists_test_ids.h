// Ids of the attribute-list tests' fixture dialogs: an editor page with the
// name combo box, Save and Reset; the same with the Tunnels page's combo
// box; and a dialog with two owner-drawn typed-name lists.
#pragma once
#define IDD_ATTR_EDITOR_FIXTURE   9600
#define IDD_ATTR_TUNNEL_FIXTURE   9601
#define IDD_TYPED_LIST_FIXTURE    9602
#define IDC_TYPED_LIST            101
#define IDC_TYPED_LIST_WIDE       102
