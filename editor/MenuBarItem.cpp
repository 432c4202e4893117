// Clipboard entries: deep copies, the clipboard record, and the conversions to and from the
// menu's own entries.
#include "editor/MenuBarItem.h"

#include <utility>

IMPLEMENT_SERIAL(CMenuBarItem, CObject, 1)

// CMenuBarItem

CMenuBarItem::CMenuBarItem(const CMenuBarItem& src)
    : CObject(), m_strText(src.m_strText), m_strURL(src.m_strURL), m_strTarget(src.m_strTarget),
      m_strIcon(src.m_strIcon), m_strExtra(src.m_strExtra), m_children(src.m_children) {}

CMenuBarItem::CMenuBarItem(CMenuBarItem&& src) noexcept
    : CObject(), m_strText(std::move(src.m_strText)), m_strURL(std::move(src.m_strURL)),
      m_strTarget(std::move(src.m_strTarget)), m_strIcon(std::move(src.m_strIcon)),
      m_strExtra(std::move(src.m_strExtra)), m_children(std::move(src.m_children)) {}

CMenuBarItem& CMenuBarItem::operator=(const CMenuBarItem& src) {
    if (this != &src) {
        m_strText = src.m_strText;
        m_strURL = src.m_strURL;
        m_strTarget = src.m_strTarget;
        m_strIcon = src.m_strIcon;
        m_strExtra = src.m_strExtra;
        m_children.Copy(src.m_children);
    }
    return *this;
}

CMenuBarItem& CMenuBarItem::operator=(CMenuBarItem&& src) noexcept {
    if (this != &src) {
        m_strText = std::move(src.m_strText);
        m_strURL = std::move(src.m_strURL);
        m_strTarget = std::move(src.m_strTarget);
        m_strIcon = std::move(src.m_strIcon);
        m_strExtra = std::move(src.m_strExtra);
        m_children = std::move(src.m_children);
    }
    return *this;
}

CMenuBarItem::~CMenuBarItem() = default;

void CMenuBarItem::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_strText << m_strURL << m_strTarget << m_strIcon << m_strExtra;
        m_children.Serialize(ar);
    } else {
        CMenuBarItem loaded;
        loaded.LoadNested(ar, 0);
        *this = std::move(loaded);
    }
}

void CMenuBarItem::LoadNested(CArchive& ar, int nDepth) {
    ar >> m_strText >> m_strURL >> m_strTarget >> m_strIcon >> m_strExtra;
    m_children.LoadNested(ar, nDepth + 1);
}

// CMenuBarItemArray

void CMenuBarItemArray::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(GetSize()));
        for (INT_PTR i = 0; i < GetSize(); ++i) {
            (*this)[i].Serialize(ar);
        }
    } else {
        CMenuBarItemArray loaded;
        loaded.LoadNested(ar, 0);
        *this = std::move(loaded);
    }
}

void CMenuBarItemArray::LoadNested(CArchive& ar, int nDepth) {
    if (nDepth > kMaxLoadDepth) {
        AfxThrowArchiveException(CArchiveException::badIndex);
    }
    const DWORD_PTR nCount = ar.ReadCount();
    SetSize(0);
    // Entries join as they are read, never reserved from the count: a damaged count ends at the
    // end of the data instead of in a huge allocation. The buffer doubles as it fills, so a long
    // list loads in linear time; each entry is read in its place.
    const INT_PTR nGrowBy = m_nGrowBy;
    m_nGrowBy = 4;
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

// Conversions

namespace {

// What each side has of its own: the clipboard's fifth text goes out empty, and no pasted
// entry comes in active.
void ResetOwnFields(CMenuBarItem& item) {
    item.m_strExtra.Empty();
}
void ResetOwnFields(CMenuItem& entry) {
    entry.m_bActive = 0;
}

template <class SrcArray, class DstArray> void CopyEntries(const SrcArray& src, DstArray& dst) {
    dst.SetSize(src.GetSize());
    for (INT_PTR i = 0; i < src.GetSize(); ++i) {
        dst[i].m_strText = src[i].m_strText;
        dst[i].m_strURL = src[i].m_strURL;
        dst[i].m_strTarget = src[i].m_strTarget;
        dst[i].m_strIcon = src[i].m_strIcon;
        ResetOwnFields(dst[i]);
        CopyEntries(src[i].m_children, dst[i].m_children);
    }
}

} // namespace

void MenuItemsToBarItems(const CMenuItemArray& src, CMenuBarItemArray& dst) {
    CopyEntries(src, dst);
}

void BarItemsToMenuItems(const CMenuBarItemArray& src, CMenuItemArray& dst) {
    CopyEntries(src, dst);
}
