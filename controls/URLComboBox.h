// The URL box of the Menu item dialog: an editable combo box whose drop-down list is a history of
// confirmed addresses, kept in the host application's registry area so that every menu and every
// session shares it. At most m_nMaxEntries addresses; the oldest leaves first.
#pragma once

#include <afxdlgs.h>

#include "controls/RegistryKey.h"

#include <string_view>
#include <vector>

class CURLComboBox : public CComboBox {
public:
    CURLComboBox() = default;

    // Opens HKEY_CURRENT_USER\Software\<registry key>\<profile name>\<lpszName> (the names of the
    // host's application object) and appends its values lpszName0, lpszName1, ... to the list,
    // up to the first that is missing or empty.
    void LoadHistory(LPCTSTR lpszName);
    // Adds the part of lpszEntry before its first '|' (the box's text when null), trimmed, unless
    // it is empty, "http://" or a link into the project ("./"); an address already there, in any
    // letter case, keeps its place. Saves the whole history. Answers the item's index, or -1.
    int AddToHistory(LPCTSTR lpszEntry = nullptr);
    void SaveHistory();
    // TRUE when the value of item nIndex was read and is not empty.
    BOOL ReadEntry(int nIndex, CString& strEntry);
    BOOL WriteEntry(int nIndex, LPCTSTR lpszEntry);

    CString m_strName;
    CRegistryKey m_regKey;
    int m_nMaxEntries = 16;
    // What the key holds at each index as far as this box read or wrote it.
    std::vector<CString> m_arrStored;

protected:
    // Every item carries a heap-allocated CString, its extra text (what follows the bar).
    afx_msg void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    CString ValueName(int nIndex) const;
    CString* ExtraText(int nIndex) const;
    // Every value of the key that has an entry's name, by index; missing ones empty.
    std::vector<CString> ReadAllEntries();
    int EntryIndex(std::u16string_view name, int nPrefix) const;
    int AppendItem(const CString& strText, const CString& strExtra);
};
