// The two halves of the stylesheet GetCSS returns: the base rules for every window width, then
// the media blocks that switch layout at the menu's breakpoint and carry the sliding modes.
#pragma once

#include <afx.h>

class COrlenthExtension;

void AppendBaseRules(CString& css, const COrlenthExtension& menu);
void AppendModeRules(CString& css, const COrlenthExtension& menu);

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
