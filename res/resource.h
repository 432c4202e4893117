// Identifiers of the module's resources, shared by the resource script and the code.
#pragma once

// The toolbar picture (16 x 16, 24 bits).
#define IDB_TOOLBAR 31605

// The property sheet's pages and the entry dialogs.
#define IDD_STYLE_PAGE 31606
#define IDD_MENU_BUTTON 31810
#define IDD_GENERAL_PAGE 31812

// General page
#define IDC_COPY_MENU 606
#define IDC_PASTE_MENU 1182
#define IDC_ITEM_LIST 5026
#define IDC_ADD_ITEM 5027
#define IDC_EDIT_ITEM 5028
#define IDC_REMOVE_ITEM 5029
#define IDC_MOVE_UP 5037
#define IDC_MOVE_DOWN 5038

// Button dialog (Edit..., Move Up and Move Down share the General page's identifiers)
#define IDC_ADD_CHILD 750
#define IDC_REMOVE_CHILD 1347
#define IDC_REMOVE_ALL_CHILDREN 1348
#define IDC_BUTTON_TEXT 5048
#define IDC_CHILD_LIST 5059
#define IDC_BUTTON_ACTIVE 5060
#define IDC_ICON_LIST 5065
#define IDC_ICON_HEIGHT_REFERENCE 5066

// Select Page dialog: its template, its tree and the tree's icons (the web site's is also the window's)
#define IDD_SELECT_PAGE 31734
#define IDI_WEB_SITE 31736
#define IDI_PAGE 31735
#define IDI_FOLDER 131
#define IDC_PAGE_TREE 1006

// Menu item dialog (the icon list shares the Button dialog's identifier)
#define IDD_MENU_ITEM 31814
#define IDC_LINK_FILE 127
#define IDC_BROWSE_FILE 128
#define IDC_ITEM_TEXT 142
#define IDC_LINK_TYPE 148
#define IDC_SELECT_PAGE 192
#define IDC_LINK_BOOKMARK 265
#define IDC_TARGET_LABEL 427
#define IDC_LINK_PAGE 434
#define IDC_TARGET_VALUE_LABEL 688
#define IDC_TARGET_TYPE 689
#define IDC_TARGET_VALUE 5018
#define IDC_LINK_URL 5040
#define IDC_LINK_LABEL 5051

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
