// The colour picker tests' dialog: two pickers as the Style page has them, one that offers
// "transparent" and one that does not.
#pragma once

#define IDD_TEST_PICKERS 110
#define IDC_TEST_PICKER_BACKGROUND 1101
#define IDC_TEST_PICKER_TEXT 1102
