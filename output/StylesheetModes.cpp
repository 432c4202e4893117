// The stylesheet's four media blocks: below the breakpoint the list collapses behind the toggle
// button; from the breakpoint up it is always open, in the main-menu colours, and the slide-in
// and panel modes move the host's wrapper to the window's left edge.
#include "output/CssWriter.h"
#include "output/Stylesheet.h"

namespace {

constexpr int kModeSlide = 1;
constexpr int kModePanel = 2;

void NarrowOffset(CCssWriter& w, const CMenuStyle& m) {
    w.OpenMedia(u"max-width", m.m_nBreakpoint);
    w.Rule(u".$ID$\r\n", u"   right: 0;\r\n"
                         u"   left: auto;\r\n");
    w.Close();
}

void SlidingModes(CCssWriter& w, const CMenuStyle& m) {
    const bool panel = m.m_nMode == kModePanel;
    w.Open(u"#wb_$ID$\r\n");
    w.Line(u"   left: 0 !important;\r\n");
    if (panel) {
        w.Line(u"   top: 0 !important;\r\n"
               u"   height: 100% !important;\r\n");
    }
    if (m.m_bFixedPosition != 0) {
        w.Line(u"   position: fixed !important;\r\n");
    }
    w.Line(u"   z-index: 9999 !important;\r\n");
    w.Close();

    // Only a strip as wide as an icon with its padding stays in view until the pointer comes.
    const int nStrip = SaturateInt(m.m_nIconSize + 2LL * m.m_nPaddingRight);
    w.Open(u".$ID$\r\n");
    if (panel) {
        w.Bg(u"   background-color: ", m.m_clrBackground);
        w.Line(u"   height: 100%;\r\n");
    }
    w.Decl(u"   margin-left: calc(-100% + ", FormatInt(nStrip), u"px);\r\n");
    w.Line(u"   -webkit-transition: margin 200ms ease-out;\r\n"
           u"   -moz-transition: margin 200ms ease-out;\r\n"
           u"   -o-transition: margin 200ms ease-out;\r\n"
           u"   transition: margin 200ms ease-out;\r\n");
    w.Close();

    w.Rule(u".$ID$:hover\r\n", u"   margin-left: 0px;\r\n");
    // A keyboard user tabbing into the strip must see where the focus is. Keyboard focus only: a
    // link clicked keeps the focus, and the menu must still slide out when the pointer leaves.
    // A rule of its own, so a browser that does not know these selectors drops only this one.
    w.Rule(u".$ID$:has(:focus-visible)\r\n", u"   margin-left: 0px;\r\n");
}

void WideStructure(CCssWriter& w, const CMenuStyle& m) {
    w.OpenMedia(u"min-width", m.m_nBreakpoint);
    if (m.m_nMode == kModeSlide || m.m_nMode == kModePanel) {
        SlidingModes(w, m);
    }
    w.Rule(u".$ID$ .navbar-right .dropdown-menu \r\n", u"   right: 0;\r\n"
                                                       u"   left: auto;\r\n");
    w.Rule(u".$ID$ .navbar-header \r\n", u"   float: left;\r\n");
    w.Rule(u".$ID$-navbar-collapse \r\n", u"   width: auto;\r\n"
                                          u"   border-top: 0;\r\n"
                                          u"   box-shadow: none;\r\n");
    w.Rule(u".$ID$-navbar-collapse.collapse \r\n", u"   display: block!important;\r\n"
                                                   u"   height: auto!important;\r\n"
                                                   u"   padding-bottom: 0;\r\n"
                                                   u"   overflow: visible!important;\r\n");
    w.Rule(u".$ID$-navbar-collapse.in \r\n", u"   overflow-y: auto;\r\n");
    w.Rule(u".$ID$-navbar-collapse .navbar-text:last-child \r\n", u"   margin-right: 0;\r\n");
    w.Rule(u".$ID$ .navbar-toggle, #$ID$-navbar-text\r\n", u"   display: none;\r\n");
    w.Rule(u".$ID$ .navbar-nav \r\n", u"   margin: 0;\r\n");
    w.Rule(u".$ID$ .navbar-nav>li \r\n", u"   float: left;\r\n");
    w.Rule(u".$ID$ .container>.navbar-header,\r\n.$ID$ .container>.$ID$-navbar-collapse \r\n",
           u"   margin-right: 0;\r\n"
           u"   margin-left: 0;\r\n");

    w.CaretRule(kNavDropdownCaretHover, m.m_clrTextHover);

    // These rules keep the class names of the stock pill and stacked lists; the renames below
    // point them, and anything written before them, at the menu's own list.
    w.Rule(u".$ID$ .nav-pills > li \r\n", u"   float: left;\r\n");
    w.Open(u".$ID$ .nav-pills > li + li \r\n");
    w.Px(u"   margin-left: ", m.m_nItemSpacing);
    w.Close();
    w.HexRule(u".$ID$ .nav-pills > li\r\n", u"   border-bottom: 1px solid ", m.m_clrBorder);
    w.Open(u".$ID$ .nav-pills > li > a \r\n");
    w.Px(u"   border-radius: ", m.m_nBorderRadius);
    w.Hex(u"   color: ", m.m_clrText);
    w.Bg(u"   background-color: ", m.m_clrBackground);
    w.Close();
    w.Open(u".$ID$ .nav-pills > li.active > a, .$ID$ .nav-pills > li.active > a:focus, "
           u".$ID$ .nav-pills > li.active > a:hover \r\n");
    w.Hex(u"   color: ", m.m_clrTextActive);
    w.Bg(u"   background-color: ", m.m_clrBackgroundActive);
    w.Hex(u"   border-color: ", m.m_clrBorderActive);
    w.Close();
    w.Output().Replace(u"nav-pills", u"navbar-nav");

    w.Rule(u".$ID$ .nav-stacked > li\r\n", u"   float: none;\r\n");
    w.Open(u".$ID$ .nav-stacked > li + li\r\n");
    w.Px(u"   margin-top: ", m.m_nItemSpacing);
    w.Line(u"   margin-left: 0px;\r\n");
    w.Close();
    w.Open(u".$ID$ .caret\r\n");
    w.Px(u"   left: ", m.m_nPaddingRight);
    w.Line(u"   top: 45%;\r\n");
    w.Close();
    w.Output().Replace(u"nav-stacked", u"navbar-nav");

    w.Close();
}

void NarrowLayout(CCssWriter& w, const CMenuStyle& m) {
    w.OpenMedia(u"max-width", m.m_nBreakpoint);
    w.Open(u".$ID$ \r\n");
    w.Bg(u"   background-color: ", m.m_clrDropdownBackground);
    w.Hex(u"   border-color: ", m.m_clrBorder);
    w.Close();
    w.Rule(u".$ID$ .navbar-nav \r\n", u"   margin: 0;\r\n");
    w.Rule(u".$ID$ .navbar-nav .open .dropdown-menu \r\n", u"   position: static;\r\n"
                                                           u"   float: none;\r\n"
                                                           u"   width: auto;\r\n"
                                                           u"   margin-top: 0;\r\n"
                                                           u"   background-color: transparent;\r\n"
                                                           u"   border: 0;\r\n"
                                                           u"   box-shadow: none;\r\n");
    w.Rule(u".$ID$ .navbar-nav .open .dropdown-menu>li>a,\r\n"
           u".$ID$ .navbar-nav .open .dropdown-menu .dropdown-header \r\n",
           u"   padding: 5px 15px 5px 25px;\r\n");
    w.Rule(u".$ID$ .navbar-nav .open .dropdown-menu>li>a \r\n", u"   line-height: 20px;\r\n");
    w.Rule(u".$ID$ .navbar-nav .open .dropdown-menu>li>a:hover,\r\n"
           u".$ID$ .navbar-nav .open .dropdown-menu>li>a:focus \r\n",
           u"   background-image: none;\r\n");
    w.Close();
}

void WideColours(CCssWriter& w, const CMenuStyle& m) {
    w.OpenMedia(u"min-width", m.m_nBreakpoint);
    w.HexRule(u".$ID$ .navbar-nav>li>a \r\n", u"   color: ", m.m_clrText);

    w.Open(kNavLinkHover);
    w.Hex(u"   color: ", m.m_clrTextHover);
    w.Bg(u"   background-color: ", m.m_clrBackgroundHover);
    w.Hex(u"   border-color: ", m.m_clrBorderHover);
    w.Close();

    w.Open(kNavActiveLink);
    w.Hex(u"   color: ", m.m_clrTextActive);
    w.Bg(u"   background-color: ", m.m_clrBackgroundActive);
    w.Close();

    w.Rule(u".$ID$ .navbar-toggle \r\n", u"   border-color: #333;\r\n");
    w.Rule(u".$ID$ .navbar-toggle:hover,\r\n.$ID$ .navbar-toggle:focus \r\n",
           u"   background-color: #333;\r\n");
    w.Rule(u".$ID$ .navbar-toggle .icon-bar \r\n", u"   background-color: #fff;\r\n");
    w.Rule(u".$ID$-navbar-collapse\r\n", u"   border-color: #356ba2;\r\n");

    w.Open(kNavOpenLink);
    w.Bg(u"   background-color: ", m.m_clrBackgroundHover);
    w.Hex(u"   color: ", m.m_clrTextHover);
    w.Hex(u"   border-color: ", m.m_clrBorderHover);
    w.Close();

    w.CaretRule(u".$ID$ .navbar-nav>.dropdown>a:hover .caret \r\n", m.m_clrTextHover);

    w.CaretRule(u".$ID$ .navbar-nav>.dropdown>a .caret\r\n", m.m_clrText);

    w.CaretRule(u".$ID$ .navbar-nav > li.active > a > .caret,\r\n"
                u".$ID$ .navbar-nav > li.active > a:hover > .caret,\r\n"
                u".$ID$ .navbar-nav > li.active > a:focus > .caret\r\n",
                m.m_clrTextActive);

    w.CaretRule(kNavOpenCaret, m.m_clrTextHover);

    w.HexRule(u".$ID$ .navbar-link \r\n", u"   color: ", m.m_clrText);
    w.Rule(u".$ID$ .navbar-link:hover \r\n", u"   color: #fff;\r\n");
    w.Close();
}

// A visitor whose system asks for less motion gets none: the menu slides in and out, and its
// lists open, at once. Every mode has it, for whatever transition a browser or page adds.
void ReducedMotion(CCssWriter& w) {
    w.Line(u"@media (prefers-reduced-motion: reduce) \r\n{\r\n");
    w.Rule(u".$ID$, .$ID$ *, .$ID$ *:before, .$ID$ *:after \r\n",
           u"   -webkit-transition: none !important;\r\n"
           u"   transition: none !important;\r\n"
           u"   -webkit-animation: none !important;\r\n"
           u"   animation: none !important;\r\n");
    w.Close();
}

} // namespace

void AppendModeRules(CString& css, const CMenuStyle& menu) {
    CCssWriter w(css);
    NarrowOffset(w, menu);
    WideStructure(w, menu);
    NarrowLayout(w, menu);
    WideColours(w, menu);
    ReducedMotion(w);
}
