// One menu entry and the by-value list of entries that holds its children.
#pragma once

#include <afx.h>

#include "model/ModuleApi.h"
#include "model/ValueArray.h"

class CMenuItem;

class TESSALINE_API CMenuItemArray : public CValueArray<CMenuItem> {
public:
    void Serialize(CArchive& ar) override;

    // Entries nested deeper than this are refused on load as a damaged record.
    static constexpr int kMaxLoadDepth = 256;

private:
    friend class CMenuItem;
    void LoadNested(CArchive& ar, int nDepth);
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
    void LoadNested(CArchive& ar, int nDepth);
};

// Deep equality of two entries (texts, link, target, icon, flag and children), for callers that
// compare menus.
TESSALINE_API bool MenuItemsEqual(const CMenuItem& a, const CMenuItem& b);
TESSALINE_API bool MenuItemArraysEqual(const CMenuItemArray& a, const CMenuItemArray& b);
