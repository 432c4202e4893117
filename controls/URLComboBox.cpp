#include "controls/URLComboBox.h"

BEGIN_MESSAGE_MAP(CURLComboBox, CComboBox)
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// Part nPart of a text whose parts are separated by '|'; empty past the last part.
CString BarPart(const CString& strText, int nPart) {
    int nStart = 0;
    for (; nPart > 0; --nPart) {
        int nBar = strText.Find(u'|', nStart);
        if (nBar < 0) {
            return CString();
        }
        nStart = nBar + 1;
    }
    int nEnd = strText.Find(u'|', nStart);
    return nEnd < 0 ? strText.Mid(nStart) : strText.Mid(nStart, nEnd - nStart);
}

} // namespace

CString CURLComboBox::ValueName(int nIndex) const {
    CString strName;
    strName.Format(u"%s%d", static_cast<LPCTSTR>(m_strName), nIndex);
    return strName;
}

CString* CURLComboBox::ExtraText(int nIndex) const {
    return reinterpret_cast<CString*>(GetItemData(nIndex));
}

int CURLComboBox::AppendItem(const CString& strText, const CString& strExtra) {
    int nIndex = AddString(strText);
    if (nIndex >= 0) {
        SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(new CString(strExtra)));
    }
    return nIndex;
}

void CURLComboBox::LoadHistory(LPCTSTR lpszName) {
    CWinApp* pApp = AfxGetApp();
    // Without the host's registry area there is nowhere to keep a history.
    if (pApp == nullptr || pApp->m_pszRegistryKey == nullptr || pApp->m_pszProfileName == nullptr) {
        return;
    }
    CString strKey;
    strKey.Format(u"Software\\%s\\%s\\%s", pApp->m_pszRegistryKey, pApp->m_pszProfileName,
                  lpszName);
    if (m_regKey.Create(HKEY_CURRENT_USER, strKey) != ERROR_SUCCESS) {
        return;
    }
    m_strName = lpszName;
    CString strEntry;
    for (int nIndex = 0; ReadEntry(nIndex, strEntry); ++nIndex) {
        AppendItem(BarPart(strEntry, 0), BarPart(strEntry, 1));
    }
}

int CURLComboBox::AddToHistory(LPCTSTR lpszEntry) {
    CString strText;
    if (lpszEntry != nullptr) {
        strText = BarPart(lpszEntry, 0);
    } else {
        GetWindowText(strText);
    }
    strText.Trim();
    if (strText.IsEmpty() || strText.Find(u"./") >= 0 || strText == u"http://") {
        return -1;
    }
    int nIndex = -1;
    for (int i = 0; i < GetCount() && nIndex < 0; ++i) {
        CString strItem;
        GetLBText(i, strItem);
        if (strItem.CompareNoCase(strText) == 0) {
            nIndex = i;
        }
    }
    if (nIndex < 0) {
        if (GetCount() >= m_nMaxEntries) {
            delete ExtraText(0);
            DeleteString(0);
        }
        nIndex = AppendItem(strText, lpszEntry ? BarPart(lpszEntry, 1) : CString());
    } else if (lpszEntry != nullptr) {
        delete ExtraText(nIndex);
        SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(new CString(BarPart(lpszEntry, 1))));
    }
    SaveHistory();
    return nIndex;
}

void CURLComboBox::SaveHistory() {
    for (int nIndex = 0; nIndex < GetCount(); ++nIndex) {
        CString strItem;
        GetLBText(nIndex, strItem);
        const CString* pExtra = ExtraText(nIndex);
        WriteEntry(nIndex, strItem + u"|" + (pExtra ? *pExtra : CString()));
    }
}

BOOL CURLComboBox::ReadEntry(int nIndex, CString& strEntry) {
    strEntry.Empty();
    CString strName = ValueName(nIndex);
    DWORD nBytes = 0;
    if (m_regKey.QueryValue(nullptr, strName, &nBytes) != ERROR_SUCCESS) {
        return FALSE;
    }
    // The size is asked first, so that an address of any length reads whole; it is asked again
    // when the value grew in between.
    for (;;) {
        int nChars = static_cast<int>((nBytes + 1) / sizeof(TCHAR));
        LPTSTR pBuffer = strEntry.GetBuffer(nChars + 1);
        DWORD nGot = static_cast<DWORD>(nChars * sizeof(TCHAR));
        LONG lResult = m_regKey.QueryValue(pBuffer, strName, &nGot);
        if (lResult == ERROR_MORE_DATA) {
            strEntry.ReleaseBuffer(0);
            nBytes = nGot;
            continue;
        }
        if (lResult != ERROR_SUCCESS) {
            strEntry.ReleaseBuffer(0);
            return FALSE;
        }
        // A value stored without its terminator still ends here.
        pBuffer[nGot / sizeof(TCHAR)] = u'\0';
        strEntry.ReleaseBuffer(-1);
        return !strEntry.IsEmpty();
    }
}

BOOL CURLComboBox::WriteEntry(int nIndex, LPCTSTR lpszEntry) {
    return m_regKey.SetValue(lpszEntry, ValueName(nIndex)) == ERROR_SUCCESS;
}

void CURLComboBox::OnDestroy() {
    CComboBox::OnDestroy();
    for (int nIndex = 0; nIndex < GetCount(); ++nIndex) {
        delete ExtraText(nIndex);
        SetItemData(nIndex, 0);
    }
}
