// The General page's Copy and Paste: the whole menu to and from the clipboard.
#include <afxole.h>

#include "editor/GeneralPage.h"
#include "editor/MenuBarItem.h"
#include "editor/MenuClipboard.h"
#include "editor/MenuClipboardFormat.h"
#include "res/resource.h"

void CGeneralPage::OnCopy() {
    CMenuBarItemArray items;
    MenuItemsToBarItems(m_items, items);
    CopyMenuToClipboard(items);
    UpdatePasteButton();
}

// The entries change only after a complete read: a damaged record throws before that.
void CGeneralPage::OnPaste() {
    CMenuBarItemArray items;
    if (!ReadMenuFromClipboard(items)) {
        return;
    }
    m_listItems.ResetContent();
    m_items.SetSize(0);
    BarItemsToMenuItems(items, m_items);
    m_listItems.SetRedraw(FALSE);
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
        m_listItems.AddString(m_items[i].m_strText);
    }
    m_listItems.SetRedraw(TRUE);
    m_listItems.Invalidate();
}

void CGeneralPage::UpdatePasteButton() {
    HWND hPaste = ::GetDlgItem(m_hWnd, IDC_PASTE_MENU);
    if (hPaste == nullptr) {
        return;
    }
    COleDataObject data;
    data.AttachClipboard();
    ::EnableWindow(hPaste, data.IsDataAvailable(static_cast<CLIPFORMAT>(g_cfMenuData)));
    data.Release();
}
