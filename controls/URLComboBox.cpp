#include "controls/URLComboBox.h"

#include <algorithm>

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
    // The key is read in one pass, whatever order its values come in; the list then takes the
    // values by their index up to the first one missing or empty, as reading them one by one
    // would. A long history so costs one request a value instead of two.
    m_arrStored = ReadAllEntries();
    int nCount = 0;
    while (nCount < static_cast<int>(m_arrStored.size()) &&
           !m_arrStored[static_cast<size_t>(nCount)].IsEmpty()) {
        ++nCount;
    }
    SetRedraw(FALSE);
    SendMessage(CB_INITSTORAGE, static_cast<WPARAM>(nCount), 64 * sizeof(TCHAR));
    for (int nIndex = 0; nIndex < nCount; ++nIndex) {
        const CString& strEntry = m_arrStored[static_cast<size_t>(nIndex)];
        AppendItem(BarPart(strEntry, 0), BarPart(strEntry, 1));
    }
    SetRedraw(TRUE);
}

std::vector<CString> CURLComboBox::ReadAllEntries() {
    DWORD nValues = 0;
    DWORD nMaxName = 0;
    DWORD nMaxBytes = 0;
    if (::RegQueryInfoKeyW(m_regKey.m_hKey, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           &nValues, &nMaxName, &nMaxBytes, nullptr, nullptr) != ERROR_SUCCESS) {
        return {};
    }
    // Values at an index of nValues or more come after a gap: they can never load.
    std::vector<CString> arrEntries(nValues);
    std::u16string name(nMaxName + 1, u'\0');
    std::vector<BYTE> data(nMaxBytes + sizeof(TCHAR));
    const int nPrefix = m_strName.GetLength();
    for (DWORD i = 0;;) {
        auto nName = static_cast<DWORD>(name.size());
        auto nBytes = static_cast<DWORD>(data.size() - sizeof(TCHAR));
        LONG lResult = ::RegEnumValueW(m_regKey.m_hKey, i, name.data(), &nName, nullptr, nullptr,
                                       data.data(), &nBytes);
        if (lResult == ERROR_MORE_DATA) {
            // A value grew or came in meanwhile: room for it, and the same index again.
            name.resize(name.size() * 2 + 64);
            data.resize(std::max<size_t>(data.size() * 2, nBytes + sizeof(TCHAR)));
            continue;
        }
        if (lResult != ERROR_SUCCESS) {
            break;
        }
        ++i;
        int nIndex = EntryIndex(std::u16string_view(name.data(), nName), nPrefix);
        if (nIndex < 0 || static_cast<size_t>(nIndex) >= arrEntries.size()) {
            continue;
        }
        // Whatever its type, the value reads as text up to its first terminator, also when it
        // was stored without one.
        data[nBytes / sizeof(TCHAR) * sizeof(TCHAR)] = 0;
        data[nBytes / sizeof(TCHAR) * sizeof(TCHAR) + 1] = 0;
        arrEntries[static_cast<size_t>(nIndex)] = reinterpret_cast<LPCTSTR>(data.data());
    }
    return arrEntries;
}

// The index of a value named m_strName followed by a decimal number, as ValueName writes it
// (registry names ignore case); -1 for any other name.
int CURLComboBox::EntryIndex(std::u16string_view name, int nPrefix) const {
    if (name.size() <= static_cast<size_t>(nPrefix) ||
        CString(name.data(), nPrefix).CompareNoCase(m_strName) != 0) {
        return -1;
    }
    std::u16string_view digits = name.substr(static_cast<size_t>(nPrefix));
    if (digits.size() > 9 || (digits.size() > 1 && digits[0] == u'0')) {
        return -1;
    }
    int nIndex = 0;
    for (char16_t c : digits) {
        if (c < u'0' || c > u'9') {
            return -1;
        }
        nIndex = nIndex * 10 + (c - u'0');
    }
    return nIndex;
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
        CString strEntry = strItem + u"|" + (pExtra ? *pExtra : CString());
        // A value that already holds this text is left as it is: a long history is written
        // only where it changed.
        auto nAt = static_cast<size_t>(nIndex);
        if (nAt < m_arrStored.size() && m_arrStored[nAt] == strEntry) {
            continue;
        }
        WriteEntry(nIndex, strEntry);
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
    if (m_regKey.SetValue(lpszEntry, ValueName(nIndex)) != ERROR_SUCCESS) {
        return FALSE;
    }
    // What the key now holds there, so that saving again leaves it alone.
    if (nIndex >= 0) {
        auto nAt = static_cast<size_t>(nIndex);
        if (nAt >= m_arrStored.size()) {
            m_arrStored.resize(nAt + 1);
        }
        m_arrStored[nAt] = lpszEntry;
    }
    return TRUE;
}

void CURLComboBox::OnDestroy() {
    CComboBox::OnDestroy();
    for (int nIndex = 0; nIndex < GetCount(); ++nIndex) {
        delete ExtraText(nIndex);
        SetItemData(nIndex, 0);
    }
}
