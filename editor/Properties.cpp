// The property sheet: both pages work on copies, written back only when the sheet ends with OK.
#include "editor/Properties.h"

#include <afxdlgs.h>

#include "editor/GeneralPage.h"
#include "editor/StylePage.h"

BOOL EditMenuProperties(HWND hParent, CMenuStyle& menuStyle, CMenuItemArray& items,
                        CSiteStructure* pSite) {
    CWnd* pParent = CWnd::FromHandle(hParent);
    CPropertySheet sheet(u"Tessaline", pParent);
    // Without an Apply button no page can ask for changes to be written before the sheet ends.
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW | PSH_HASHELP;

    CGeneralPage general;
    CStylePage style;
    general.m_psp.dwFlags |= PSP_HASHELP;
    style.m_psp.dwFlags |= PSP_HASHELP;
    sheet.AddPage(&general);
    sheet.AddPage(&style);

    // CArray has no assignment, so the entries are copied one by one into an array sized first.
    general.m_items.SetSize(items.GetSize());
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        general.m_items[i] = items[i];
    }
    general.m_pSiteStructure = pSite;
    // The style page is itself a CMenuStyle; the cast assigns that part alone.
    static_cast<CMenuStyle&>(style) = menuStyle;

    if (sheet.DoModal() != IDOK) {
        return FALSE;
    }

    // The page may have added or removed entries, so the caller's array takes the new count before
    // the copy.
    items.SetSize(general.m_items.GetSize());
    for (INT_PTR i = 0; i < general.m_items.GetSize(); ++i) {
        items[i] = general.m_items[i];
    }
    menuStyle = style;
    return TRUE;
}
