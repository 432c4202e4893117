// A growable list of objects held by value, contiguous and in order, with MFC's array growth:
// the base of the module's entry lists. Element access has no bounds test, as in MFC.
#pragma once

#include <afx.h>

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

template <class TYPE> class CByValueArray : public CObject {
public:
    CByValueArray() = default;
    CByValueArray(const CByValueArray& src) : CObject() { Copy(src); }
    CByValueArray(CByValueArray&& src) noexcept
        : CObject(), m_pData(std::exchange(src.m_pData, nullptr)),
          m_nSize(std::exchange(src.m_nSize, 0)), m_nMaxSize(std::exchange(src.m_nMaxSize, 0)),
          m_nGrowBy(src.m_nGrowBy) {}
    CByValueArray& operator=(const CByValueArray& src);
    CByValueArray& operator=(CByValueArray&& src) noexcept;
    ~CByValueArray() override { FreeAll(); }

    INT_PTR GetSize() const { return m_nSize; }
    INT_PTR GetUpperBound() const { return m_nSize - 1; }
    INT_PTR GetCapacity() const { return m_nMaxSize; }
    TYPE& operator[](INT_PTR nIndex) { return m_pData[nIndex]; }
    const TYPE& operator[](INT_PTR nIndex) const { return m_pData[nIndex]; }
    TYPE& ElementAt(INT_PTR nIndex) { return m_pData[nIndex]; }
    TYPE* GetData() { return m_pData; }

    // 0 frees everything; growing past the capacity takes the growth step, or without one
    // size / 8 within 4 to 1024, and never less than asked for.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1);
    void SetAtGrow(INT_PTR nIndex, const TYPE& newElement);
    INT_PTR Add(const TYPE& newElement);
    void RemoveAt(INT_PTR nIndex);
    void Copy(const CByValueArray& src);

protected:
    // Appends by moving, for loaders that build an element before it joins the list. The
    // capacity doubles here rather than taking the growth step, so a long load stays linear.
    void AddMoved(TYPE&& element);
    void Reserve(INT_PTR nMaxSize);

private:
    void FreeAll();
    static TYPE* Allocate(INT_PTR n) {
        return static_cast<TYPE*>(::operator new(static_cast<size_t>(n) * sizeof(TYPE)));
    }

    TYPE* m_pData = nullptr;
    INT_PTR m_nSize = 0;
    INT_PTR m_nMaxSize = 0;
    INT_PTR m_nGrowBy = 0;
};

template <class TYPE>
CByValueArray<TYPE>& CByValueArray<TYPE>::operator=(const CByValueArray& src) {
    Copy(src);
    return *this;
}

template <class TYPE>
CByValueArray<TYPE>& CByValueArray<TYPE>::operator=(CByValueArray&& src) noexcept {
    if (this != &src) {
        FreeAll();
        m_pData = std::exchange(src.m_pData, nullptr);
        m_nSize = std::exchange(src.m_nSize, 0);
        m_nMaxSize = std::exchange(src.m_nMaxSize, 0);
        m_nGrowBy = src.m_nGrowBy;
    }
    return *this;
}

template <class TYPE> void CByValueArray<TYPE>::FreeAll() {
    std::destroy_n(m_pData, m_nSize);
    ::operator delete(m_pData);
    m_pData = nullptr;
    m_nSize = m_nMaxSize = 0;
}

template <class TYPE> void CByValueArray<TYPE>::SetSize(INT_PTR nNewSize, INT_PTR nGrowBy) {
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
        const INT_PTR step = m_nGrowBy != 0 ? m_nGrowBy : std::clamp<INT_PTR>(m_nSize / 8, 4, 1024);
        Reserve(std::max(m_nMaxSize + step, nNewSize));
        std::uninitialized_default_construct_n(m_pData + m_nSize, nNewSize - m_nSize);
        m_nSize = nNewSize;
    }
}

template <class TYPE> void CByValueArray<TYPE>::Reserve(INT_PTR nMaxSize) {
    if (nMaxSize <= m_nMaxSize) {
        return;
    }
    TYPE* pNew = Allocate(nMaxSize);
    std::uninitialized_move_n(m_pData, m_nSize, pNew);
    std::destroy_n(m_pData, m_nSize);
    ::operator delete(m_pData);
    m_pData = pNew;
    m_nMaxSize = nMaxSize;
}

template <class TYPE> void CByValueArray<TYPE>::SetAtGrow(INT_PTR nIndex, const TYPE& newElement) {
    if (nIndex >= m_nSize) {
        // The new element may live in this array; copy it before the buffer moves.
        TYPE copy(newElement);
        SetSize(nIndex + 1);
        m_pData[nIndex] = std::move(copy);
        return;
    }
    m_pData[nIndex] = newElement;
}

template <class TYPE> INT_PTR CByValueArray<TYPE>::Add(const TYPE& newElement) {
    const INT_PTR nIndex = m_nSize;
    SetAtGrow(nIndex, newElement);
    return nIndex;
}

template <class TYPE> void CByValueArray<TYPE>::AddMoved(TYPE&& element) {
    if (m_nSize == m_nMaxSize) {
        Reserve(std::max<INT_PTR>(2 * m_nMaxSize, 4));
    }
    SetSize(m_nSize + 1);
    m_pData[m_nSize - 1] = std::move(element);
}

template <class TYPE> void CByValueArray<TYPE>::RemoveAt(INT_PTR nIndex) {
    std::move(m_pData + nIndex + 1, m_pData + m_nSize, m_pData + nIndex);
    std::destroy_at(m_pData + m_nSize - 1);
    --m_nSize;
}

template <class TYPE> void CByValueArray<TYPE>::Copy(const CByValueArray& src) {
    if (this == &src) {
        return;
    }
    SetSize(src.m_nSize);
    for (INT_PTR i = 0; i < src.m_nSize; ++i) {
        m_pData[i] = src.m_pData[i];
    }
}
