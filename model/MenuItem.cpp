// Menu entries: deep copies, MFC's array growth, and the entry records of the project file.
#include "model/MenuItem.h"

#include <algorithm>
#include <utility>

IMPLEMENT_SERIAL(CMenuItem, CObject, 1)

// CMenuItem

CMenuItem::CMenuItem(const CMenuItem& src)
    : CObject(), m_strText(src.m_strText), m_strURL(src.m_strURL), m_strTarget(src.m_strTarget),
      m_strIcon(src.m_strIcon), m_bActive(src.m_bActive), m_children(src.m_children) {}

CMenuItem::CMenuItem(CMenuItem&& src) noexcept
    : CObject(), m_strText(std::move(src.m_strText)), m_strURL(std::move(src.m_strURL)),
      m_strTarget(std::move(src.m_strTarget)), m_strIcon(std::move(src.m_strIcon)),
      m_bActive(src.m_bActive), m_children(std::move(src.m_children)) {}

CMenuItem& CMenuItem::operator=(const CMenuItem& src) {
    if (this != &src) {
        m_strText = src.m_strText;
        m_strURL = src.m_strURL;
        m_strTarget = src.m_strTarget;
        m_strIcon = src.m_strIcon;
        m_bActive = src.m_bActive;
        m_children.Copy(src.m_children);
    }
    return *this;
}

CMenuItem& CMenuItem::operator=(CMenuItem&& src) noexcept {
    if (this != &src) {
        m_strText = std::move(src.m_strText);
        m_strURL = std::move(src.m_strURL);
        m_strTarget = std::move(src.m_strTarget);
        m_strIcon = std::move(src.m_strIcon);
        m_bActive = src.m_bActive;
        m_children = std::move(src.m_children);
    }
    return *this;
}

void CMenuItem::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_strText << m_strURL << m_strTarget << m_strIcon;
        ar << m_bActive;
        m_children.Serialize(ar);
    } else {
        LoadNested(ar, 0);
    }
}

void CMenuItem::LoadNested(CArchive& ar, int nDepth) {
    ar >> m_strText >> m_strURL >> m_strTarget >> m_strIcon;
    ar >> m_bActive;
    m_children.LoadNested(ar, nDepth + 1);
}

bool MenuItemsEqual(const CMenuItem& a, const CMenuItem& b) {
    return a.m_strText == b.m_strText && a.m_strURL == b.m_strURL &&
           a.m_strTarget == b.m_strTarget && a.m_strIcon == b.m_strIcon &&
           a.m_bActive == b.m_bActive && MenuItemArraysEqual(a.m_children, b.m_children);
}

bool MenuItemArraysEqual(const CMenuItemArray& a, const CMenuItemArray& b) {
    if (a.GetSize() != b.GetSize()) {
        return false;
    }
    for (INT_PTR i = 0; i < a.GetSize(); ++i) {
        if (!MenuItemsEqual(a[i], b[i])) {
            return false;
        }
    }
    return true;
}

// CMenuItemArray

unsigned long long CMenuItemArray::s_nShapeChanges = 0;

void CMenuItemArray::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(GetSize()));
        // The entries lie in order, their texts each in a block of its own elsewhere: a large
        // list asks for the texts of an entry a few places ahead while it writes this one, so
        // that they have arrived from memory by the time they are written.
        constexpr INT_PTR kAhead = 4;
        for (INT_PTR i = 0; i < GetSize(); ++i) {
            if (i + kAhead < GetSize()) {
                const CMenuItem& ahead = m_pData[i + kAhead];
                __builtin_prefetch(ahead.m_strText.GetString());
                __builtin_prefetch(ahead.m_strURL.GetString());
                __builtin_prefetch(ahead.m_strTarget.GetString());
                __builtin_prefetch(ahead.m_strIcon.GetString());
            }
            m_pData[i].Serialize(ar);
        }
    } else {
        LoadNested(ar, 0);
    }
}

void CMenuItemArray::LoadNested(CArchive& ar, int nDepth) {
    if (nDepth > kMaxLoadDepth) {
        AfxThrowArchiveException(CArchiveException::badIndex);
    }
    DWORD_PTR nCount = ar.ReadCount();
    SetSize(0);
    // The count is trusted only as far as the bytes left could hold that many entries (four
    // empty strings, the flag and an empty child count), so a damaged count allocates nothing
    // big: the first buffer takes that many. Only the top level reserves: nested lists that
    // each reserved from the same bytes could together claim many times the record. Beyond
    // that the buffer doubles (MFC's steps of at most 1,024 entries would make a long load
    // quadratic). Each entry is read in its place.
    constexpr ULONGLONG kSmallestEntryBytes = 4 * 1 + 4 + 2;
    const INT_PTR nGrowBy = m_nGrowBy;
    m_nGrowBy = nDepth == 0 ? static_cast<INT_PTR>(std::min<ULONGLONG>(
                                  nCount, ar.GetBytesLeft() / kSmallestEntryBytes))
                            : 4;
    INT_PTR nLoaded = 0;
    try {
        for (DWORD_PTR i = 0; i < nCount; ++i) {
            if (m_nSize == m_nMaxSize && m_nSize > 0) {
                m_nGrowBy = m_nSize;
            }
            SetSize(nLoaded + 1);
            m_pData[nLoaded].LoadNested(ar, nDepth);
            ++nLoaded;
        }
    } catch (...) {
        // Only whole entries stay.
        SetSize(nLoaded);
        m_nGrowBy = nGrowBy;
        throw;
    }
    m_nGrowBy = nGrowBy;
}
