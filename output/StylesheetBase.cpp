// The stylesheet's base rules, valid at every window width. Here the top-level entries wear the
// drop-down colours; the wide-layout media blocks re-colour them with the main-menu colours.
#include "output/CssWriter.h"
#include "output/Stylesheet.h"

namespace {

// A ":before, :after" rule with the empty content, and the ":after" rule that clears floats.
void ClearingPair(CCssWriter& w, LPCTSTR lpszPairSelectors, LPCTSTR lpszAfterSelector,
                  LPCTSTR lpszClearLine = u"   clear: both;\r\n") {
    // The empty table boxes keep the children's margins inside the element, and the clearing one
    // after them makes it as tall as its floats. Without it, an element holding only floats would
    // have no height.
    w.Open(lpszPairSelectors);
    w.Line(kCssContentLine);
    w.Line(u"   display: table;\r\n");
    w.Close();
    w.Rule(lpszAfterSelector, lpszClearLine);
}

// A one-pixel line in the border colour between entries.
void DividerRule(CCssWriter& w, LPCTSTR lpszSelectors, COLORREF clrLine) {
    // The line is the background of a one-pixel box, so its colour goes into background-color.
    // With its margins a divider takes 9 + 1 + 9 = 19 pixels of height.
    w.Open(lpszSelectors);
    w.Line(u"   height: 1px;\r\n"
           u"   margin: 9px 0;\r\n"
           u"   overflow: hidden;\r\n");
    w.Hex(u"   background-color: ", clrLine);
    w.Close();
}

void VisibilityAndReset(CCssWriter& w, const CMenuStyle& m) {
    w.Rule(u".$ID$ .hide \r\n", u"   display: none!important;\r\n");
    w.Rule(u".$ID$ .show \r\n", u"   display: block!important;\r\n");
    w.Rule(u".$ID$ .hidden\r\n", u"   display: none!important;\r\n"
                                 u"   visibility: hidden!important;\r\n");

    w.Open(u".$ID$ .nav, .$ID$ .navbar-text\r\n");
    w.Text(u"   font-family: ", m.m_strFontName);
    w.PointsPx(u"   font-size: ", m.m_nFontSize);
    // Style 0 is plain, 1 italic, 2 bold and 3 both: the weight turns bold from 2 up, while the
    // slant looks only for 1 and 3.
    w.Line(m.m_nFontStyle < 2 ? u"   font-weight: normal;\r\n" : u"   font-weight: bold;\r\n");
    w.Line(m.m_nFontStyle == 1 || m.m_nFontStyle == 3 ? u"   font-style: italic;\r\n"
                                                      : u"   font-style: normal;\r\n");
    w.Hex(u"   color: ", m.m_clrDropdownText);
    if (m.m_nTextAlign == 0) {
        w.Line(u"   text-align: left;\r\n");
    } else if (m.m_nTextAlign == 1) {
        w.Line(u"   text-align: center;\r\n");
    } else if (m.m_nTextAlign == 2) {
        w.Line(u"   text-align: right;\r\n");
    }
    w.Close();

    // The reset for descendants weighs a single class, so margins and paddings that later rules
    // set with two or more classes win over it. A heavier selector here would flatten the menu's
    // spacing.
    w.Rule(u".$ID$ .nav, .$ID$ *\r\n", u"   margin: 0;\r\n"
                                       u"   padding: 0;\r\n"
                                       u"   -webkit-box-sizing: border-box;\r\n"
                                       u"   -moz-box-sizing: border-box;\r\n"
                                       u"   box-sizing: border-box;\r\n"
                                       u"   list-style: none;\r\n");
    ClearingPair(w, u".$ID$ .nav:before,\r\n.$ID$ .nav:after \r\n", u".$ID$ .nav:after \r\n");
}

void TitleLinksAndContainer(CCssWriter& w, const CMenuStyle& m) {
    // With the toggle button on the left the title sits right beside it.
    const int nTitleLeft = m.m_nTogglePosition != 0 ? m.m_nPaddingLeft : 0;
    // This selector also stands in the font rule of VisibilityAndReset, which gave the title
    // m_clrDropdownText. The weights are equal, so the later m_clrText wins, and this rule has to
    // stay behind that one.
    w.Open(u".$ID$ .navbar-text\r\n");
    w.Hex(u"   color: ", m.m_clrText);
    w.Line(u"   margin: 0;\r\n");
    w.Padding(u"   padding: ", m.m_nPaddingTop, m.m_nPaddingRight, m.m_nPaddingBottom, nTitleLeft);
    w.Close();

    w.Rule(u".$ID$ .nav a \r\n", u"   text-decoration: none;\r\n");
    w.Rule(u".$ID$ .nav a:hover,\r\n.$ID$ .nav a:focus \r\n", u"   color: #76a3d2;\r\n");
    w.Rule(u".$ID$ .nav ul\r\n", u"   margin-top: 0;\r\n"
                                 u"   margin-bottom: 0;\r\n");
    w.Rule(u".$ID$ .nav ul ul\r\n", u"   margin-bottom: 0;\r\n");

    w.Rule(u".$ID$ .container \r\n", u"   margin-right: auto;\r\n"
                                     u"   margin-left: auto;\r\n");
    ClearingPair(w, u".$ID$ .container:before,\r\n.$ID$ .container:after \r\n",
                 u".$ID$ .container:after \r\n");
    // Pages published so far carry the repeated pair with this two-blank line.
    ClearingPair(w, u".$ID$ .container:before,\r\n.$ID$ .container:after \r\n",
                 u".$ID$ .container:after \r\n", u"  clear: both;\r\n");

    // Bootstrap's collapse plug-in swaps these classes: collapsing while it animates the height,
    // then collapse with or without in. The clipped, zero-height start lets the list unfold
    // instead of appearing at once.
    w.Rule(u".$ID$ .collapse \r\n", u"   display: none;\r\n");
    w.Rule(u".$ID$ .collapse.in \r\n", u"   display: block;\r\n");
    w.Rule(u".$ID$ .collapsing \r\n", u"   position: relative;\r\n"
                                      u"   height: 0;\r\n"
                                      u"   overflow: hidden;\r\n");

    w.Open(u".$ID$ .caret \r\n");
    // With no width or height the box consists of its borders alone. The top one between two
    // transparent sides leaves a triangle pointing down, 4 + 4 = 8 pixels wide and 4 high.
    w.Line(u"   display: inline-block;\r\n"
           u"   width: 0;\r\n"
           u"   height: 0;\r\n");
    w.Px(u"   margin-left: ", m.m_nArrowOffset);
    w.Line(u"   vertical-align: middle;\r\n"
           u"   border-top: 4px solid #000;\r\n"
           u"   border-right: 4px solid transparent;\r\n"
           u"   border-left: 4px solid transparent;\r\n"
           u"   border-bottom: 0 dotted;\r\n");
    w.Close();
}

// A list stays hidden until its entry carries the class open, which Bootstrap's drop-down plug-in
// sets. The .open rule near the end then shows it, because its selector weighs one class more than
// the one with display: none.
void DropdownMenus(CCssWriter& w, const CMenuStyle& m) {
    w.Rule(u".$ID$ .dropdown \r\n", u"   position: relative;\r\n");
    w.Rule(u".$ID$ .dropdown-toggle:focus \r\n", u"   outline: 0;\r\n");

    // A floating menu first, then the overrides that lay it out in the flow below its entry.
    w.Open(u".$ID$ .dropdown-menu \r\n");
    w.Line(u"   position: absolute;\r\n"
           u"   top: 100%;\r\n"
           u"   left: 0;\r\n"
           u"   z-index: 1000;\r\n"
           u"   display: none;\r\n"
           u"   float: left;\r\n"
           u"   width: 100%;\r\n"
           u"   padding: 5px 0;\r\n"
           u"   margin: 2px 0 0;\r\n"
           u"   list-style: none;\r\n");
    w.PointsPx(u"   font-size: ", m.m_nFontSize);
    w.Bg(u"   background-color: ", m.m_clrDropdownBackground);
    w.Px(u"   border-radius: ", m.m_nDropdownBorderRadius);
    if (m.m_clrDropdownShadow != CLR_SHADOW_OFF) {
        const CString shadow = FormatColorRgba(m.m_clrDropdownShadow, 18);
        w.Text(u"   -webkit-box-shadow: 0 6px 12px ", shadow);
        w.Text(u"   box-shadow: 0 6px 12px ", shadow);
    }
    // Within one rule the last declaration of a property wins, so these lines must stay after the
    // floating values. A static box also ignores the top, left and z-index above, so an open list
    // pushes the following entries down instead of covering them.
    w.Line(u"   background-clip: padding-box;\r\n"
           u"   position: static;\r\n"
           u"   float: none;\r\n"
           u"   width: auto;\r\n"
           u"   margin-top: 0;\r\n"
           u"   -webkit-box-shadow: none;\r\n"
           u"   box-shadow: none;\r\n");
    w.Close();

    DividerRule(w, u".$ID$ .dropdown-menu .divider \r\n", m.m_clrDropdownBorder);

    w.Open(u".$ID$ .dropdown-menu>li>a \r\n");
    w.Line(u"   display: block;\r\n");
    w.Padding(u"   padding: ", m.m_nDropdownPaddingTop, m.m_nDropdownPaddingRight,
              m.m_nDropdownPaddingBottom, m.m_nDropdownPaddingLeft);
    w.Line(u"   clear: both;\r\n"
           u"   line-height: 1.428571429;\r\n");
    w.Hex(u"   color: ", m.m_clrDropdownText);
    w.Line(u"   white-space: nowrap;\r\n");
    w.Close();

    w.Open(u".$ID$ .dropdown-menu>li>a:hover,\r\n.$ID$ .dropdown-menu>li>a:focus \r\n");
    w.Line(u"   text-decoration: none;\r\n");
    w.Hex(u"   color: ", m.m_clrDropdownTextHover);
    w.Bg(u"   background-color: ", m.m_clrDropdownBackgroundHover);
    w.Close();

    // Hover and focus are listed because the general hover rule above outweighs a bare .active>a,
    // having one element more in its selector. With the pseudo-class added, the active entry keeps
    // its colours under the pointer.
    w.Open(u".$ID$ .dropdown-menu>.active>a,\r\n"
           u".$ID$ .dropdown-menu>.active>a:hover,\r\n"
           u".$ID$ .dropdown-menu>.active>a:focus \r\n");
    w.Line(u"   color: #fff;\r\n"
           u"   text-decoration: none;\r\n"
           u"   outline: 0;\r\n");
    w.Bg(u"   background-color: ", m.m_clrBackground);
    w.Close();

    w.Rule(u".$ID$ .open>.dropdown-menu \r\n", u"   display: block;\r\n");
    w.Rule(u".$ID$ .open>a \r\n", u"   outline: 0;\r\n");
    w.Rule(u".$ID$ .dropdown-header \r\n", u"   display: block;\r\n"
                                           u"   padding: 3px 20px;\r\n"
                                           u"   line-height: 1.428571429;\r\n"
                                           u"   color: #aeaeae;\r\n");
    // Bootstrap's drop-down plug-in can lay this element over the page on touch devices, so that a
    // tap beside the list closes it. Fixed at 0 to all four edges, it fills the window without a
    // width or height.
    w.Rule(u".$ID$ .dropdown-backdrop \r\n", u"   position: fixed;\r\n"
                                             u"   left: 0;\r\n"
                                             u"   right: 0;\r\n"
                                             u"   bottom: 0;\r\n"
                                             u"   top: 0;\r\n"
                                             u"   z-index: 990;\r\n");
}

// Entries float yet take the full width, so they stack one per row. The link inside is a block,
// which makes its padding part of the clickable area.
void TopLevelEntriesAndBox(CCssWriter& w, const CMenuStyle& m) {
    w.Rule(u".$ID$ .nav>li \r\n", u"   position: relative;\r\n"
                                  u"   display: block;\r\n"
                                  u"   float: left;\r\n"
                                  u"   width: 100%;\r\n");

    w.Open(u".$ID$ .nav>li>a \r\n");
    w.Line(u"   position: relative;\r\n"
           u"   display: block;\r\n");
    w.Padding(u"   padding: ", m.m_nPaddingTop, m.m_nPaddingRight, m.m_nPaddingBottom,
              m.m_nPaddingLeft);
    w.Close();

    w.Open(u".$ID$ .nav .open>a,\r\n.$ID$ .nav .open>a:hover,\r\n.$ID$ .nav .open>a:focus \r\n");
    // A fixed grey for open entries at any depth. For top-level ones kNavOpenLink has the same
    // weight and NarrowNavigation writes it later, so the drop-down hover colour replaces the grey
    // there.
    w.Line(u"   background-color: #ccc;\r\n");
    w.Bg(u"   border-color: ", m.m_clrBackground);
    w.Close();

    DividerRule(w, u".$ID$ .nav .nav-divider \r\n", m.m_clrDropdownBorder);

    w.Rule(u".$ID$ .nav>li>a>img \r\n", u"   max-width: none;\r\n");

    w.Open(u".$ID$ .nav .caret \r\n");
    w.Bg(u"   border-top-color: ", m.m_clrBackground);
    w.Bg(u"   border-bottom-color: ", m.m_clrBackground);
    w.Close();

    w.Rule(u".$ID$\r\n", u"   position: relative;\r\n");
    ClearingPair(w, u".$ID$:before,\r\n.$ID$:after \r\n", u".$ID$:after \r\n");
    ClearingPair(w, u".$ID$:before,\r\n.$ID$:after \r\n", u".$ID$:after \r\n");
    ClearingPair(w, u".$ID$ .navbar-header:before,\r\n.$ID$ .navbar-header:after \r\n",
                 u".$ID$ .navbar-header:after \r\n");
}

void CollapsibleAndToggle(CCssWriter& w, const CMenuStyle& m, int nItemHeight) {
    // The border-top shorthand resets the top edge's colour, so the border-color before it lasts
    // on the other sides only. NarrowNavigation sets border-color once more under the same
    // selector, which tints the top line.
    w.Open(u".$ID$-navbar-collapse \r\n");
    w.Hex(u"   border-color: ", m.m_clrDropdownBorder);
    w.Line(u"   border-top: 1px solid transparent;\r\n"
           u"   box-shadow: inset 0 1px 0 rgba(255, 255, 255, .1);\r\n");
    // This limit works together with overflow-y: auto on the .in state below: an opened list
    // taller than m_nMaxHeight scrolls inside itself.
    w.Px(u"   max-height: ", m.m_nMaxHeight);
    w.Line(u"   overflow-x: visible;\r\n");
    w.Px(u"   padding-left: ", 0);
    w.Px(u"   padding-right: ", 0);
    w.Line(u"   -webkit-overflow-scrolling: touch;\r\n");
    w.Close();
    ClearingPair(w, u".$ID$-navbar-collapse:before,\r\n.$ID$-navbar-collapse:after \r\n",
                 u".$ID$-navbar-collapse:after \r\n");
    ClearingPair(w, u".$ID$-navbar-collapse:before,\r\n.$ID$-navbar-collapse:after \r\n",
                 u".$ID$-navbar-collapse:after \r\n");
    w.Rule(u".$ID$-navbar-collapse.in \r\n", u"   overflow-y: auto;\r\n");

    // Centres the three bars (2 px each, 4 px apart) in an entry's height inside the border.
    const int nPad = SaturateInt((nItemHeight - (2LL * m.m_nBorderWidth + 14)) / 2);
    w.Open(u".$ID$ .navbar-toggle \r\n");
    w.Line(u"   position: relative;\r\n");
    w.Line(m.m_nTogglePosition != 0 ? u"   float: right;\r\n" : u"   float: left;\r\n");
    w.Padding(u"   padding: ", nPad, 10, SaturateInt(nPad - 1LL), 10);
    w.Line(u"   background-color: transparent;\r\n"
           u"   border: 1px solid transparent;\r\n");
    w.Px(u"   border-radius: ", m.m_nDropdownBorderRadius);
    w.Close();

    w.Rule(u".$ID$ .navbar-toggle .icon-bar \r\n", u"   display: block;\r\n"
                                                   u"   width: 22px;\r\n"
                                                   u"   height: 2px;\r\n"
                                                   u"   border-radius: 1px;\r\n");
    // The gap applies only to a bar that follows another, so three bars take 2 + 4 + 2 + 4 + 2 =
    // 14 pixels, the number subtracted for nPad. When a bar's height or gap changes, that 14 must
    // follow.
    w.Rule(u".$ID$ .navbar-toggle .icon-bar+.icon-bar \r\n", u"   margin-top: 4px;\r\n");
}

void NarrowNavigation(CCssWriter& w, const CMenuStyle& m) {
    w.Rule(u".$ID$ .navbar-nav \r\n", u"   margin: 6px -15px;\r\n");
    w.Rule(u".$ID$ .navbar-nav>li>.dropdown-menu \r\n", u"   margin-top: 0;\r\n"
                                                        u"   border-top-right-radius: 0;\r\n"
                                                        u"   border-top-left-radius: 0;\r\n");
    w.Rule(u".$ID$ .navbar-text \r\n", u"   float: left;\r\n");

    w.HexRule(u".$ID$ .navbar-nav>li>a \r\n", u"   color: ", m.m_clrDropdownText);

    w.Open(kNavLinkHover);
    w.Bg(u"   background-color: ", m.m_clrDropdownBackgroundHover);
    w.Hex(u"   color: ", m.m_clrDropdownTextHover);
    w.Line(u"   text-decoration: none;\r\n");
    w.Close();

    // An active entry looks like a hovered one in the narrow layout; WideColours gives it colours
    // of its own through the same selector.
    w.Open(kNavActiveLink);
    w.Hex(u"   color: ", m.m_clrDropdownTextHover);
    w.Bg(u"   background-color: ", m.m_clrDropdownBackgroundHover);
    w.Close();

    w.Rule(u".$ID$ .navbar-toggle \r\n", u"   border-color: transparent;\r\n");
    w.Rule(u".$ID$ .navbar-toggle:hover,\r\n.$ID$ .navbar-toggle:focus \r\n",
           u"   background-color: transparent;\r\n");

    w.HexRule(u".$ID$ .navbar-toggle .icon-bar \r\n", u"   background-color: ", m.m_clrText);

    w.HexRule(u".$ID$-navbar-collapse\r\n", u"   border-color: ", m.m_clrDropdownBorder);

    // The resting caret rule below comes later, but :hover and :focus add weight here, so the
    // order does not undo this colour.
    w.CaretRule(kNavDropdownCaretHover, m.m_clrDropdownTextHover);

    w.Open(kNavOpenLink);
    w.Bg(u"   background-color: ", m.m_clrDropdownBackgroundHover);
    w.Hex(u"   color: ", m.m_clrDropdownTextHover);
    w.Close();

    w.CaretRule(kNavOpenCaret, m.m_clrDropdownTextHover);

    w.CaretRule(u".$ID$ .navbar-nav>.dropdown>a .caret \r\n", m.m_clrDropdownText);

    w.HexRule(u".$ID$ .navbar-link \r\n", u"   color: ", m.m_clrDropdownText);

    w.HexRule(u".$ID$ .navbar-link:hover \r\n", u"   color: ", m.m_clrDropdownTextHover);
}

void HeaderAndIcons(CCssWriter& w, const CMenuStyle& m) {
    w.Open(u".$ID$ .navbar-header\r\n");
    w.Bg(u"   background-color: ", m.m_clrBackground);
    w.Hex(u"   color: ", m.m_clrText);
    w.Close();

    // An id outweighs any number of classes, so the class-based rules of both halves cannot move
    // or resize the icons. A width equal to the font size gives icons of different shapes one
    // common column.
    w.Open(u"#$ID$ .menu-icon\r\n");
    w.Line(u"   float: right;\r\n");
    w.Px(u"   font-size: ", m.m_nIconSize);
    w.Px(u"   width: ", m.m_nIconSize);
    w.Close();

    // Only right-aligned text gets this rule. It moves the icons of drop-down entries
    // m_nIconOffset pixels in from the right edge.
    if (m.m_nTextAlign == 2) {
        w.Open(u"#$ID$ .dropdown .menu-icon\r\n");
        w.Line(u"   margin-left: 0;\r\n");
        w.Px(u"   margin-right: ", m.m_nIconOffset);
        w.Close();
    }
}

} // namespace

// The order of the calls is part of the result, since position settles rules of equal weight.
// TitleLinksAndContainer must follow VisibilityAndReset, and NarrowNavigation must follow
// TopLevelEntriesAndBox and CollapsibleAndToggle, whose colours it replaces.
void AppendBaseRules(CString& css, const CMenuStyle& menu, int nItemHeight) {
    CCssWriter w(css);
    VisibilityAndReset(w, menu);
    TitleLinksAndContainer(w, menu);
    DropdownMenus(w, menu);
    TopLevelEntriesAndBox(w, menu);
    CollapsibleAndToggle(w, menu, nItemHeight);
    NarrowNavigation(w, menu);
    HeaderAndIcons(w, menu);
}

CString WriteStylesheet(const CMenuStyle& style, int nItemHeight) {
    CString css;
    css.Preallocate(16384);
    // The base rules go first because a media query adds no weight: under the same selector the
    // wide colours win only by coming later. AppendModeRules also renames nav-pills and
    // nav-stacked throughout css, so a base rule using either name would be renamed too.
    AppendBaseRules(css, style, nItemHeight);
    AppendModeRules(css, style);
    return css;
}
