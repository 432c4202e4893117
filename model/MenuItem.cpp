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
        ULONGLONG nUnfilled = 0;
        LoadNested(ar, 0, nUnfilled);
    }
}

void CMenuItem::LoadNested(CArchive& ar, int nDepth, ULONGLONG& nUnfilled) {
    ar >> m_strText >> m_strURL >> m_strTarget >> m_strIcon;
    ar >> m_bActive;
    m_children.LoadNested(ar, nDepth + 1, nUnfilled);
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

std::atomic<unsigned long long> CMenuItemArray::s_nShapeChanges{0};

void CMenuItemArray::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(GetSize()));
        for (INT_PTR i = 0; i < GetSize(); ++i) {
            m_pData[i].Serialize(ar);
        }
    } else {
        ULONGLONG nUnfilled = 0;
        LoadNested(ar, 0, nUnfilled);
    }
}

void CMenuItemArray::LoadNested(CArchive& ar, int nDepth, ULONGLONG& nUnfilled) {
    if (nDepth > kMaxLoadDepth) {
        AfxThrowArchiveException(CArchiveException::badIndex);
    }
    DWORD_PTR nCount = ar.ReadCount();
    SetSize(0);
    // Each list takes room for its whole count at once, but the count is trusted only as far
    // as the bytes left could hold that many entries (four empty strings, the flag and an empty
    // child count) beside the places that the lists being loaded around it have reserved and
    // not yet filled: however damaged the counts, all the lists together never hold more places
    // than the record could fill. Beyond that the buffer doubles (MFC's steps of at most 1,024
    // entries would make a long load quadratic). Each entry is read in its place.
    constexpr ULONGLONG kSmallestEntryBytes = 4 * 1 + 4 + 2;
    const ULONGLONG nCanHold = ar.GetBytesLeft() / kSmallestEntryBytes;
    const ULONGLONG nReserved =
        std::min<ULONGLONG>(nCount, nCanHold > nUnfilled ? nCanHold - nUnfilled : 0);
    const INT_PTR nGrowBy = m_nGrowBy;
    m_nGrowBy = std::max<INT_PTR>(static_cast<INT_PTR>(nReserved), 4);
    nUnfilled += nReserved;
    INT_PTR nLoaded = 0;
    // This list's reserved places that are still unfilled go back when it ends, however.
    auto giveBack = [&] {
        nUnfilled -= nReserved - std::min<ULONGLONG>(nReserved, static_cast<ULONGLONG>(nLoaded));
    };
    try {
        for (DWORD_PTR i = 0; i < nCount; ++i) {
            if (m_nSize == m_nMaxSize && m_nSize > 0) {
                m_nGrowBy = m_nSize;
            }
            SetSize(nLoaded + 1);
            if (static_cast<ULONGLONG>(nLoaded) < nReserved) {
                --nUnfilled; // the place is being filled
            }
            m_pData[nLoaded].LoadNested(ar, nDepth, nUnfilled);
            ++nLoaded;
        }
    } catch (...) {
        // Only whole entries stay.
        giveBack();
        SetSize(nLoaded);
        m_nGrowBy = nGrowBy;
        throw;
    }
    giveBack();
    m_nGrowBy = nGrowBy;
}
