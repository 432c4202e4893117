// The clipboard form of a menu: entries without their active flag, with a fifth text that other
// modules of the host may fill, written as a record of their own.
#pragma once

#include <afx.h>

#include "model/MenuItem.h"
#include "model/ValueArray.h"

class CMenuBarItem;

class CMenuBarItemArray : public CValueArray<CMenuBarItem> {
public:
    // Storing writes the count and every entry. Loading reads into a list of its own and takes
    // it over only when the record is complete, so a damaged record leaves this list as it was.
    void Serialize(CArchive& ar) override;

    // The same nesting limit as the project file's entries: a pasted menu must load again.
    static constexpr int kMaxLoadDepth = CMenuItemArray::kMaxLoadDepth;

private:
    friend class CMenuBarItem;
    void LoadNested(CArchive& ar, int nDepth);
};

class CMenuBarItem : public CObject {
    DECLARE_SERIAL(CMenuBarItem)
public:
    CMenuBarItem() = default;
    CMenuBarItem(const CMenuBarItem& src);
    CMenuBarItem(CMenuBarItem&& src) noexcept;
    CMenuBarItem& operator=(const CMenuBarItem& src);
    CMenuBarItem& operator=(CMenuBarItem&& src) noexcept;
    ~CMenuBarItem() override;

    void Serialize(CArchive& ar) override;

    CString m_strText;
    CString m_strURL;
    CString m_strTarget;
    CString m_strIcon;
    CString m_strExtra; // written empty, never read back into an entry
    CMenuBarItemArray m_children;

private:
    friend class CMenuBarItemArray;
    void LoadNested(CArchive& ar, int nDepth);
};

// Copy: the entries' texts, links, targets, icons and children at every depth; an empty fifth
// text. Replaces what dst held.
void MenuItemsToBarItems(const CMenuItemArray& src, CMenuBarItemArray& dst);
// Paste: new entries with the items' texts, links, targets, icons and children at every depth,
// none of them active. Replaces what dst held.
void BarItemsToMenuItems(const CMenuBarItemArray& src, CMenuItemArray& dst);
