// A CArray that is copied and moved as a value. MFC's CArray is neither; a menu's lists of entries
// are: an entry owns its children by value, and whole lists are copied or handed over.
#pragma once

#include <afx.h>
#include <afxtempl.h>

#include <utility>

template <class TYPE> class CValueArray : public CArray<TYPE, const TYPE&> {
    using Base = CArray<TYPE, const TYPE&>;

public:
    CValueArray() = default;
    CValueArray(const CValueArray& src) : Base() { this->Copy(src); }
    CValueArray(CValueArray&& src) noexcept : Base() { *this = std::move(src); }
    CValueArray& operator=(const CValueArray& src) {
        this->Copy(src);
        return *this;
    }
    // The buffer changes hands; src is left empty.
    CValueArray& operator=(CValueArray&& src) noexcept {
        if (this != &src) {
            this->RemoveAll();
            this->m_pData = std::exchange(src.m_pData, nullptr);
            this->m_nSize = std::exchange(src.m_nSize, 0);
            this->m_nMaxSize = std::exchange(src.m_nMaxSize, 0);
            this->m_nGrowBy = src.m_nGrowBy;
        }
        return *this;
    }

    // The number of elements the buffer holds before it next grows.
    INT_PTR GetCapacity() const { return this->m_nMaxSize; }
};
