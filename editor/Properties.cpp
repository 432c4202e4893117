// The property sheet: both pages work on copies, written back only when the sheet ends with OK.
#include "core/OrlenthExtension.h"

#include <afxdlgs.h>

#include "editor/GeneralPage.h"
#include "editor/StylePage.h"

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
    static_cast<CMenuStyle&>(style) = *this;

    if (sheet.DoModal() != IDOK) {
        return;
    }

    m_items.SetSize(general.m_items.GetSize());
    for (INT_PTR i = 0; i < general.m_items.GetSize(); ++i) {
        m_items[i] = general.m_items[i];
    }
    static_cast<CMenuStyle&>(*this) = style;
    StoreBreakpointData();
}
