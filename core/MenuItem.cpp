// Menu entries: deep copies, MFC's array growth, and the entry records of the project file.
#include "core/MenuItem.h"

#include <algorithm>
#include <new>
#include <utility>

// The schema number applies when an item is archived as an object; nested entries are written by
// direct Serialize calls and carry no class tag or schema.
IMPLEMENT_SERIAL(CMenuItem, CObject, 1)

// CMenuItem

CMenuItem::CMenuItem(const CMenuItem& src)
    : CObject(), m_strText(src.m_strText), m_strURL(src.m_strURL), m_strTarget(src.m_strTarget),
      m_strIcon(src.m_strIcon), m_bActive(src.m_bActive), m_children(src.m_children) {}

// Moving takes over the child buffer, so the children keep their addresses and src is left with an
// empty list.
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
        // This order is the record format: four strings, the flag, then the child count and the
        // children, depth first. LoadNested reads the same sequence, so both must change together.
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
    // Children count as one level deeper; the array checks the depth, which bounds the recursion.
    m_children.LoadNested(ar, nDepth + 1);
}

// Compares whole subtrees: this function and MenuItemArraysEqual call each other until the lists
// are empty or a difference turns up.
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

namespace {
// Gives raw storage without items. Slots from m_nSize up to m_nMaxSize stay unconstructed, so an
// item must be constructed there before anything is assigned to it.
CMenuItem* Allocate(INT_PTR n) {
    return static_cast<CMenuItem*>(::operator new(static_cast<size_t>(n) * sizeof(CMenuItem)));
}
void Release(CMenuItem* p) {
    ::operator delete(p);
}
} // namespace

CMenuItemArray::CMenuItemArray(const CMenuItemArray& src) : CObject() {
    Copy(src);
}

CMenuItemArray::CMenuItemArray(CMenuItemArray&& src) noexcept
    : CObject(), m_pData(std::exchange(src.m_pData, nullptr)),
      m_nSize(std::exchange(src.m_nSize, 0)), m_nMaxSize(std::exchange(src.m_nMaxSize, 0)),
      m_nGrowBy(src.m_nGrowBy) {}

CMenuItemArray& CMenuItemArray::operator=(const CMenuItemArray& src) {
    if (this != &src) {
        Copy(src);
    }
    return *this;
}

CMenuItemArray& CMenuItemArray::operator=(CMenuItemArray&& src) noexcept {
    if (this != &src) {
        FreeAll();
        m_pData = std::exchange(src.m_pData, nullptr);
        m_nSize = std::exchange(src.m_nSize, 0);
        m_nMaxSize = std::exchange(src.m_nMaxSize, 0);
        m_nGrowBy = src.m_nGrowBy;
    }
    return *this;
}

CMenuItemArray::~CMenuItemArray() {
    FreeAll();
}

// Destroying an item destroys its own child array, so the whole tree below goes too. m_nGrowBy
// survives.
void CMenuItemArray::FreeAll() {
    std::destroy_n(m_pData, m_nSize);
    Release(m_pData);
    m_pData = nullptr;
    m_nSize = m_nMaxSize = 0;
}

CMenuItem& CMenuItemArray::operator[](INT_PTR nIndex) {
    return m_pData[nIndex];
}
const CMenuItem& CMenuItemArray::operator[](INT_PTR nIndex) const {
    return m_pData[nIndex];
}

// An nGrowBy of -1 keeps the present step. A new size of zero or less also frees the buffer, while
// shrinking to a positive size keeps it for reuse.
void CMenuItemArray::SetSize(INT_PTR nNewSize, INT_PTR nGrowBy) {
    if (nGrowBy != -1) {
        m_nGrowBy = nGrowBy;
    }
    if (nNewSize <= 0) {
        FreeAll();
    } else if (m_pData == nullptr) {
        m_pData = Allocate(nNewSize);
        std::uninitialized_default_construct_n(m_pData, nNewSize);
        m_nSize = m_nMaxSize = nNewSize;
    } else if (nNewSize <= m_nMaxSize) {
        if (nNewSize > m_nSize) {
            std::uninitialized_default_construct_n(m_pData + m_nSize, nNewSize - m_nSize);
        } else {
            std::destroy_n(m_pData + nNewSize, m_nSize - nNewSize);
        }
        m_nSize = nNewSize;
    } else {
        // Spare room saves a reallocation on each Add. With no fixed step and a full array of 100
        // items, 100 / 8 gives 12, so the new capacity is max(112, 101) = 112; with 10 items the
        // lower bound of 4 gives 14.
        INT_PTR step = m_nGrowBy != 0 ? m_nGrowBy : std::clamp<INT_PTR>(m_nSize / 8, 4, 1024);
        Reserve(std::max(m_nMaxSize + step, nNewSize));
        std::uninitialized_default_construct_n(m_pData + m_nSize, nNewSize - m_nSize);
        m_nSize = nNewSize;
    }
}

// Raises the capacity only; m_nSize is unchanged. The items move to a new buffer, so pointers and
// references into the array go stale.
void CMenuItemArray::Reserve(INT_PTR nMaxSize) {
    if (nMaxSize <= m_nMaxSize) {
        return;
    }
    CMenuItem* pNew = Allocate(nMaxSize);
    std::uninitialized_move_n(m_pData, m_nSize, pNew);
    std::destroy_n(m_pData, m_nSize);
    Release(m_pData);
    m_pData = pNew;
    m_nMaxSize = nMaxSize;
}

void CMenuItemArray::SetAtGrow(INT_PTR nIndex, const CMenuItem& newElement) {
    if (nIndex >= m_nSize) {
        // The new element may live in this array; copy it before the buffer moves.
        CMenuItem copy(newElement);
        // An index past the end fills the gap with default items: index 5 in an array of 3 gives
        // size 6, with 3 and 4 left default.
        SetSize(nIndex + 1);
        m_pData[nIndex] = std::move(copy);
        return;
    }
    m_pData[nIndex] = newElement;
}

INT_PTR CMenuItemArray::Add(const CMenuItem& newElement) {
    INT_PTR nIndex = m_nSize;
    SetAtGrow(nIndex, newElement);
    return nIndex;
}

void CMenuItemArray::RemoveAt(INT_PTR nIndex) {
    // Removing index 1 of 5 moves items 2 to 4 into 1 to 3, then destroys the moved-from slot 4.
    // nIndex must name an existing item.
    std::move(m_pData + nIndex + 1, m_pData + m_nSize, m_pData + nIndex);
    std::destroy_at(m_pData + m_nSize - 1);
    --m_nSize;
}

void CMenuItemArray::Copy(const CMenuItemArray& src) {
    if (this == &src) {
        return;
    }
    // Each item assignment copies its children in turn, which makes the copy deep. The growth step
    // of src is not taken over.
    SetSize(src.m_nSize);
    for (INT_PTR i = 0; i < src.m_nSize; ++i) {
        m_pData[i] = src.m_pData[i];
    }
}

void CMenuItemArray::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(m_nSize));
        for (INT_PTR i = 0; i < m_nSize; ++i) {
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
    // big. Only the top level reserves: nested lists that each reserved from the same bytes
    // could together claim many times the record. Beyond that the array doubles, which keeps a
    // long load linear.
    constexpr ULONGLONG kSmallestEntryBytes = 4 * 1 + 4 + 2;
    // With 100 bytes left and a count of 5000, 100 / 10 reserves room for 10 entries.
    if (nDepth == 0) {
        Reserve(static_cast<INT_PTR>(
            std::min<ULONGLONG>(nCount, ar.GetBytesLeft() / kSmallestEntryBytes)));
    }
    for (DWORD_PTR i = 0; i < nCount; ++i) {
        // Each entry is read in full into a local first, so an exception midway leaves only
        // complete entries in the array.
        CMenuItem item;
        item.LoadNested(ar, nDepth);
        if (m_nSize == m_nMaxSize) {
            // Capacity goes from 0 to 4, 8, 16 and so on; SetSize then finds room and does not
            // apply its own smaller step.
            Reserve(std::max<INT_PTR>(2 * m_nMaxSize, 4));
        }
        SetSize(m_nSize + 1);
        m_pData[m_nSize - 1] = std::move(item);
    }
}
