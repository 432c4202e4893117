// Templates of the exchange tests' dialogs, for the framework's exchange and sheet behaviour.
#pragma once

#define IDD_TEST_EXCHANGE 100
#define IDD_TEST_PAGE 101
#define IDC_TEST_NUMBER 1001
#define IDC_TEST_TEXT 1002
#define IDC_TEST_CHOICE 1003
#define IDC_TEST_CHECK 1004
#define IDC_TEST_UNSIGNED 1005
#define IDC_TEST_EDITABLE 1006
