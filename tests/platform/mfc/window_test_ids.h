// Ids of the test dialogs' templates and controls.
#pragma once

#define IDD_CONTROLS 100
#define IDD_EMPTY 101
#define IDD_LISTS 102
#define IDC_NAME 1001
#define IDC_ADD 1002
#define IDC_LIST 1003
#define IDC_COMBO 1004
#define IDC_SWATCH 1005
#define IDC_ROWS 1006
#define IDC_FIRST_OPTION 1010
#define IDC_LAST_OPTION 1012
#define IDD_PAGE 103
#define IDC_OTHER 1013
