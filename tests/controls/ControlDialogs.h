// The controls' tests' dialogs: two colour pickers as the Style page has them, one that offers
// "transparent" and one that does not; a font list.
#pragma once

#define IDD_TEST_PICKERS 110
#define IDC_TEST_PICKER_BACKGROUND 1101
#define IDC_TEST_PICKER_TEXT 1102
#define IDD_TEST_FONTS 102
#define IDC_TEST_FONT_LIST 1007
