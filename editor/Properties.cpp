// The property sheet: both pages work on copies, written back only when the sheet ends with OK.
#include "core/OrlenthExtension.h"

#include <afxdlgs.h>

#include "editor/GeneralPage.h"
#include "editor/StylePage.h"

// Every setting that travels to the Style page and back, under the same name on both sides.
#define TESSALINE_STYLE_PAGE_SETTINGS(X)                                                           \
    X(m_strFontName)                                                                               \
    X(m_nFontSize)                                                                                 \
    X(m_nFontStyle)                                                                                \
    X(m_bFullWidth) X(m_nMode) X(m_nIconSize) X(m_nIconOffset) X(m_bFixedPosition) X(m_strTitle)   \
        X(m_nTogglePosition) X(m_nBreakpoint) X(m_nMaxHeight) X(m_clrBackground)                   \
            X(m_clrBackgroundHover) X(m_clrBackgroundActive) X(m_clrText) X(m_clrTextHover)        \
                X(m_clrTextActive) X(m_clrBorder) X(m_clrBorderHover) X(m_clrBorderActive)         \
                    X(m_nPaddingTop) X(m_nPaddingRight) X(m_nPaddingBottom) X(m_nPaddingLeft)      \
                        X(m_nArrowOffset) X(m_nBorderRadius) X(m_clrDropdownBackground)            \
                            X(m_clrDropdownBackgroundHover) X(m_clrDropdownText)                   \
                                X(m_clrDropdownTextHover) X(m_clrDropdownBorder)                   \
                                    X(m_clrDropdownShadow) X(m_nDropdownPaddingTop)                \
                                        X(m_nDropdownPaddingRight) X(m_nDropdownPaddingBottom)     \
                                            X(m_nDropdownPaddingLeft) X(m_nDropdownBorderRadius)   \
                                                X(m_nTextAlign) X(m_nReserved1)

void COrlenthExtension::Properties(HWND hParent) {
    CWnd* pParent = CWnd::FromHandle(hParent);
    CPropertySheet sheet(u"Tessaline", pParent);
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW | PSH_HASHELP;

    CGeneralPage general;
    CStylePage style;
    general.m_psp.dwFlags |= PSP_HASHELP;
    style.m_psp.dwFlags |= PSP_HASHELP;
    sheet.AddPage(&general);
    sheet.AddPage(&style);

    general.m_items.SetSize(m_items.GetSize());
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
        general.m_items[i] = m_items[i];
    }
    general.m_pSiteStructure = &m_siteStructure;
#define TESSALINE_TO_PAGE(name) style.name = name;
    TESSALINE_STYLE_PAGE_SETTINGS(TESSALINE_TO_PAGE)
#undef TESSALINE_TO_PAGE

    if (sheet.DoModal() != IDOK) {
        return;
    }

    m_items.SetSize(general.m_items.GetSize());
    for (INT_PTR i = 0; i < general.m_items.GetSize(); ++i) {
        m_items[i] = general.m_items[i];
    }
#define TESSALINE_FROM_PAGE(name) name = style.name;
    TESSALINE_STYLE_PAGE_SETTINGS(TESSALINE_FROM_PAGE)
#undef TESSALINE_FROM_PAGE
    StoreBreakpointData();
}
