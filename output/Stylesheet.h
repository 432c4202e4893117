// The menu's stylesheet, in two halves: the base rules for every window width, then the media
// blocks that switch layout at the menu's breakpoint and carry the sliding modes.
#pragma once

#include <afx.h>

#include "model/MenuStyle.h"

// The whole stylesheet for the style; nItemHeight (the preview's measured entry height) places
// the toggle's bars.
CString WriteStylesheet(const CMenuStyle& style, int nItemHeight);

void AppendBaseRules(CString& css, const CMenuStyle& menu, int nItemHeight);
void AppendModeRules(CString& css, const CMenuStyle& menu);

// Selectors that both halves style: the narrow layout in the drop-down colours, the wide one in
// the main-menu colours.
inline constexpr LPCTSTR kNavLinkHover =
    u".$ID$ .navbar-nav>li>a:hover,\r\n.$ID$ .navbar-nav>li>a:focus \r\n";
inline constexpr LPCTSTR kNavActiveLink = u".$ID$ .navbar-nav>.active>a,\r\n"
                                          u".$ID$ .navbar-nav>.active>a:hover,\r\n"
                                          u".$ID$ .navbar-nav>.active>a:focus \r\n";
inline constexpr LPCTSTR kNavOpenLink = u".$ID$ .navbar-nav>.open>a,\r\n"
                                        u".$ID$ .navbar-nav>.open>a:hover,\r\n"
                                        u".$ID$ .navbar-nav>.open>a:focus \r\n";
inline constexpr LPCTSTR kNavOpenCaret = u".$ID$ .navbar-nav>.open>a .caret,\r\n"
                                         u".$ID$ .navbar-nav>.open>a:hover .caret,\r\n"
                                         u".$ID$ .navbar-nav>.open>a:focus .caret \r\n";
inline constexpr LPCTSTR kNavDropdownCaretHover =
    u".$ID$ .navbar-nav>.dropdown>a:hover .caret,\r\n"
    u".$ID$ .navbar-nav>.dropdown>a:focus .caret \r\n";
