// A whole menu on the clipboard, in the menu format, as the General page's Copy and Paste move it.
#pragma once

#include "editor/MenuBarItem.h"

// Writes the menu's record into shareable global memory and makes it the clipboard's content;
// answers TRUE. A framework exception from the clipboard passes on.
BOOL CopyMenuToClipboard(CMenuBarItemArray& items);
// Reads the clipboard's menu into items when the clipboard has one; answers whether items then
// holds an entry. A damaged record throws the archive's exception and leaves items as they were.
BOOL ReadMenuFromClipboard(CMenuBarItemArray& items);
