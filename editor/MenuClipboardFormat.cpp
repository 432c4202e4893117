/*
 * Registers the menu's clipboard format by name, so programs that register the same name share one
 * number.
 */
#include "editor/MenuClipboardFormat.h"

const UINT g_cfMenuData = RegisterClipboardFormat(u"ORL_MENU_DATA");
