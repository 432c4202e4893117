// The General page's clipboard buttons. The menu record that Copy writes and Paste reads comes
// with the clipboard exchange; until then Copy and Paste leave the page and the clipboard alone,
// and Paste is enabled for a menu that another program put on the clipboard.
#include "editor/GeneralPage.h"

#include "res/resource.h"

namespace {
const UINT g_cfMenuData = ::RegisterClipboardFormatW(u"ORL_MENU_DATA");
} // namespace

void CGeneralPage::OnCopy() {
    UpdatePasteButton();
}

void CGeneralPage::OnPaste() {}

void CGeneralPage::UpdatePasteButton() {
    HWND hPaste = ::GetDlgItem(m_hWnd, IDC_PASTE_MENU);
    if (hPaste != nullptr) {
        ::EnableWindow(hPaste, ::IsClipboardFormatAvailable(g_cfMenuData));
    }
}
