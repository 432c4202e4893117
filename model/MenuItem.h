// One menu entry and the by-value list of entries that holds its children.
#pragma once

#include <afx.h>

#include <atomic>
#include <utility>

#include "model/ModuleApi.h"
#include "model/ValueArray.h"

class CMenuItem;

// Every change of shape (an entry added, removed, moved or replaced, a buffer reallocated) goes
// through the calls below, which count it: an index of entries kept beside the lists knows from
// the count, in constant time, whether it still holds.
class TESSALINE_API CMenuItemArray : public CValueArray<CMenuItem> {
    using Base = CValueArray<CMenuItem>;

public:
    CMenuItemArray() = default;
    CMenuItemArray(const CMenuItemArray& src) : Base(src) { Changed(); }
    CMenuItemArray(CMenuItemArray&& src) noexcept : Base(std::move(src)) { Changed(); }
    CMenuItemArray& operator=(const CMenuItemArray& src) {
        Changed();
        Base::operator=(src);
        return *this;
    }
    CMenuItemArray& operator=(CMenuItemArray&& src) noexcept {
        Changed();
        Base::operator=(std::move(src));
        return *this;
    }
    ~CMenuItemArray() override { Changed(); }

    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1) {
        Changed();
        Base::SetSize(nNewSize, nGrowBy);
    }
    void FreeExtra() {
        Changed();
        Base::FreeExtra();
    }
    void RemoveAll() { SetSize(0, -1); }
    void SetAt(INT_PTR nIndex, const CMenuItem& newElement) {
        Changed();
        Base::SetAt(nIndex, newElement);
    }
    void SetAtGrow(INT_PTR nIndex, const CMenuItem& newElement) {
        Changed();
        Base::SetAtGrow(nIndex, newElement);
    }
    INT_PTR Add(const CMenuItem& newElement) {
        Changed();
        return Base::Add(newElement);
    }
    INT_PTR Append(const CMenuItemArray& src) {
        Changed();
        return Base::Append(src);
    }
    void Copy(const CMenuItemArray& src) {
        Changed();
        Base::Copy(src);
    }
    void InsertAt(INT_PTR nIndex, const CMenuItem& newElement, INT_PTR nCount = 1) {
        Changed();
        Base::InsertAt(nIndex, newElement, nCount);
    }
    void InsertAt(INT_PTR nStartIndex, const CMenuItemArray* pNewArray) {
        Changed();
        Base::InsertAt(nStartIndex, pNewArray);
    }
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1) {
        Changed();
        Base::RemoveAt(nIndex, nCount);
    }

    void Serialize(CArchive& ar) override;

    // How many changes of shape any list of entries has had in this process.
    static unsigned long long ShapeChanges() {
        return s_nShapeChanges.load(std::memory_order_relaxed);
    }

    // Entries nested deeper than this are refused on load as a damaged record.
    static constexpr int kMaxLoadDepth = 256;

private:
    friend class CMenuItem;
    // nUnfilled: the places that the lists being loaded have reserved and not yet filled.
    void LoadNested(CArchive& ar, int nDepth, ULONGLONG& nUnfilled);
    // Atomic, so that no change is lost where two threads change lists of their own at once; a
    // thread always sees its own changes.
    static void Changed() { s_nShapeChanges.fetch_add(1, std::memory_order_relaxed); }

    static std::atomic<unsigned long long> s_nShapeChanges;
};

class TESSALINE_API CMenuItem : public CObject {
    DECLARE_SERIAL(CMenuItem)
public:
    CMenuItem() = default;
    CMenuItem(const CMenuItem& src);
    CMenuItem(CMenuItem&& src) noexcept;
    CMenuItem& operator=(const CMenuItem& src);
    CMenuItem& operator=(CMenuItem&& src) noexcept;
    ~CMenuItem() override = default;

    void Serialize(CArchive& ar) override;

    CString m_strText; // "---" in a child marks a divider
    CString m_strURL;
    CString m_strTarget;
    CString m_strIcon; // Font Awesome name without "fa-"
    int m_bActive = 0;
    CMenuItemArray m_children;

private:
    friend class CMenuItemArray;
    // nUnfilled: the places that the lists being loaded have reserved and not yet filled.
    void LoadNested(CArchive& ar, int nDepth, ULONGLONG& nUnfilled);
};

// Deep equality of two entries (texts, link, target, icon, flag and children), for callers that
// compare menus.
TESSALINE_API bool MenuItemsEqual(const CMenuItem& a, const CMenuItem& b);
TESSALINE_API bool MenuItemArraysEqual(const CMenuItemArray& a, const CMenuItemArray& b);
