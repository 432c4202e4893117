// CFileDialog: the common file dialogs of comdlg32 behind MFC's class.
#include "afxdlgs.h"

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName,
                         DWORD dwFlags, LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CDialog(static_cast<LPCTSTR>(nullptr), pParentWnd), m_bOpenFileDialog(bOpenFileDialog),
      m_strDefExt(lpszDefExt) {
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = MAX_PATH;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = MAX_PATH;
    m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLESIZING;
    if (lpszDefExt != nullptr) {
        m_ofn.lpstrDefExt = m_strDefExt;
    }
    if (lpszFileName != nullptr) {
        lstrcpyn(m_szFileName, lpszFileName, MAX_PATH);
    }
    if (lpszFilter != nullptr) {
        // MFC's form of a filter separates with '|'; the system's with zeros, ending with two.
        m_strFilter = lpszFilter;
        for (char16_t& ch : m_strFilter) {
            if (ch == u'|') {
                ch = u'\0';
            }
        }
        m_strFilter.push_back(u'\0');
        m_ofn.lpstrFilter = m_strFilter.c_str();
    }
}

INT_PTR CFileDialog::DoModal() {
    // Without a parent the dialog belongs to the window the user works in, which waits for it.
    m_ofn.hwndOwner =
        GetSafeOwner_(m_pParentWnd != nullptr ? m_pParentWnd->GetSafeHwnd() : nullptr, nullptr);
    BOOL bChosen = m_bOpenFileDialog ? ::GetOpenFileNameW(&m_ofn) : ::GetSaveFileNameW(&m_ofn);
    return bChosen ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const {
    return CString(m_ofn.lpstrFile);
}
