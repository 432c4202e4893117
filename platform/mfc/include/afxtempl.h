// MFC's collection templates: CArray, a growable array of elements held by value, contiguous and
// in order. Element access has no bounds test, as in MFC. The buffer grows by the growth step
// set with SetSize or, without one, by a step of size / 8 held within 4 to 1,024 elements.
// Elements move to a new buffer by their move constructor (MFC copies their bytes, which only
// elements without pointers into themselves survive).
#pragma once

#include <afx.h>

#include <algorithm>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

template <class TYPE, class ARG_TYPE = const TYPE&> class CArray : public CObject {
public:
    CArray() = default;
    // As in MFC, an array is not copied by construction or assignment: Copy says so.
    CArray(const CArray&) = delete;
    CArray& operator=(const CArray&) = delete;
    ~CArray() override { FreeAll(); }

    INT_PTR GetSize() const { return m_nSize; }
    INT_PTR GetCount() const { return m_nSize; }
    BOOL IsEmpty() const { return m_nSize == 0; }
    INT_PTR GetUpperBound() const { return m_nSize - 1; }
    // 0 frees the buffer. The first buffer holds nNewSize elements or, when it is larger, the
    // growth step; nGrowBy -1 keeps the step set before.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1);
    void FreeExtra();
    void RemoveAll() { SetSize(0, -1); }

    const TYPE& GetAt(INT_PTR nIndex) const { return m_pData[nIndex]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_pData[nIndex] = newElement; }
    TYPE& ElementAt(INT_PTR nIndex) { return m_pData[nIndex]; }
    const TYPE& ElementAt(INT_PTR nIndex) const { return m_pData[nIndex]; }
    const TYPE* GetData() const { return m_pData; }
    TYPE* GetData() { return m_pData; }
    TYPE& operator[](INT_PTR nIndex) { return m_pData[nIndex]; }
    const TYPE& operator[](INT_PTR nIndex) const { return m_pData[nIndex]; }

    // The element may be one of this array's own: it is copied before the buffer moves.
    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement);
    INT_PTR Add(ARG_TYPE newElement);
    // Appends src's elements; returns the index of the first of them.
    INT_PTR Append(const CArray& src);
    void Copy(const CArray& src);

    // nCount copies of newElement at nIndex; past the end, the array grows to reach it.
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1);
    // pNewArray's elements at nStartIndex; pNewArray is another array.
    void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray);
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1);

protected:
    TYPE* m_pData = nullptr;
    INT_PTR m_nSize = 0;
    INT_PTR m_nMaxSize = 0;
    INT_PTR m_nGrowBy = 0;

private:
    void FreeAll();
    void Reallocate(INT_PTR nMaxSize);
    // New elements: plain types are zero, as in MFC, which clears the memory before it
    // constructs; classes get only their constructor (members it leaves alone are not cleared).
    static void ConstructNew(TYPE* p, INT_PTR n) {
        if constexpr (std::is_trivially_default_constructible_v<TYPE>) {
            std::uninitialized_value_construct_n(p, n);
        } else {
            std::uninitialized_default_construct_n(p, n);
        }
    }
    static TYPE* Allocate(INT_PTR n) {
        return static_cast<TYPE*>(::operator new(static_cast<size_t>(n) * sizeof(TYPE)));
    }
};

template <class TYPE, class ARG_TYPE> void CArray<TYPE, ARG_TYPE>::FreeAll() {
    std::destroy_n(m_pData, m_nSize);
    ::operator delete(m_pData);
    m_pData = nullptr;
    m_nSize = m_nMaxSize = 0;
}

template <class TYPE, class ARG_TYPE> void CArray<TYPE, ARG_TYPE>::Reallocate(INT_PTR nMaxSize) {
    TYPE* pNew = Allocate(nMaxSize);
    std::uninitialized_move_n(m_pData, m_nSize, pNew);
    std::destroy_n(m_pData, m_nSize);
    ::operator delete(m_pData);
    m_pData = pNew;
    m_nMaxSize = nMaxSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetSize(INT_PTR nNewSize, INT_PTR nGrowBy) {
    if (nGrowBy >= 0) {
        m_nGrowBy = nGrowBy;
    }
    if (nNewSize <= 0) {
        FreeAll();
    } else if (m_pData == nullptr) {
        const INT_PTR nAlloc = std::max(nNewSize, m_nGrowBy);
        m_pData = Allocate(nAlloc);
        ConstructNew(m_pData, nNewSize);
        m_nSize = nNewSize;
        m_nMaxSize = nAlloc;
    } else if (nNewSize <= m_nMaxSize) {
        if (nNewSize > m_nSize) {
            ConstructNew(m_pData + m_nSize, nNewSize - m_nSize);
        } else {
            std::destroy_n(m_pData + nNewSize, m_nSize - nNewSize);
        }
        m_nSize = nNewSize;
    } else {
        const INT_PTR nStep =
            m_nGrowBy != 0 ? m_nGrowBy : std::clamp<INT_PTR>(m_nSize / 8, 4, 1024);
        Reallocate(std::max(m_nMaxSize + nStep, nNewSize));
        ConstructNew(m_pData + m_nSize, nNewSize - m_nSize);
        m_nSize = nNewSize;
    }
}

template <class TYPE, class ARG_TYPE> void CArray<TYPE, ARG_TYPE>::FreeExtra() {
    if (m_nSize == m_nMaxSize) {
        return;
    }
    if (m_nSize == 0) {
        FreeAll();
        return;
    }
    Reallocate(m_nSize);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement) {
    if (nIndex >= m_nSize) {
        TYPE copy(newElement);
        SetSize(nIndex + 1, -1);
        m_pData[nIndex] = std::move(copy);
        return;
    }
    m_pData[nIndex] = newElement;
}

template <class TYPE, class ARG_TYPE> INT_PTR CArray<TYPE, ARG_TYPE>::Add(ARG_TYPE newElement) {
    const INT_PTR nIndex = m_nSize;
    SetAtGrow(nIndex, newElement);
    return nIndex;
}

template <class TYPE, class ARG_TYPE> INT_PTR CArray<TYPE, ARG_TYPE>::Append(const CArray& src) {
    const INT_PTR nOldSize = m_nSize;
    const INT_PTR nCount = src.m_nSize;
    // Read from src only after the growth: src may be this array, whose buffer moves.
    SetSize(nOldSize + nCount);
    std::copy_n(src.m_pData, nCount, m_pData + nOldSize);
    return nOldSize;
}

template <class TYPE, class ARG_TYPE> void CArray<TYPE, ARG_TYPE>::Copy(const CArray& src) {
    if (this == &src) {
        return;
    }
    SetSize(src.m_nSize);
    std::copy_n(src.m_pData, src.m_nSize, m_pData);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount) {
    if (nCount <= 0) {
        return;
    }
    TYPE copy(newElement);
    if (nIndex >= m_nSize) {
        SetSize(nIndex + nCount, -1);
    } else {
        const INT_PTR nOldSize = m_nSize;
        SetSize(m_nSize + nCount, -1);
        std::move_backward(m_pData + nIndex, m_pData + nOldSize, m_pData + nOldSize + nCount);
    }
    std::fill_n(m_pData + nIndex, nCount, copy);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nStartIndex, const CArray* pNewArray) {
    if (pNewArray == nullptr || pNewArray->m_nSize == 0) {
        return;
    }
    // The first element takes the gap's room; the others follow it in order.
    const INT_PTR nCount = pNewArray->m_nSize;
    InsertAt(nStartIndex, pNewArray->m_pData[0], nCount);
    for (INT_PTR i = 1; i < nCount; ++i) {
        m_pData[nStartIndex + i] = pNewArray->m_pData[i];
    }
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::RemoveAt(INT_PTR nIndex, INT_PTR nCount) {
    std::move(m_pData + nIndex + nCount, m_pData + m_nSize, m_pData + nIndex);
    std::destroy_n(m_pData + m_nSize - nCount, nCount);
    m_nSize -= nCount;
}
