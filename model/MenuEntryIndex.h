// The entries of a menu at every depth, each before its children, as one list numbered from 0,
// reached by number in constant time. Built on first use and again after any list of entries
// changes shape; the entries' own fields may change freely in between.
#pragma once

#include <vector>

#include "model/MenuItem.h"
#include "model/ModuleApi.h"

class TESSALINE_API CMenuEntryIndex {
public:
    CMenuEntryIndex() = default;
    // An index belongs to the lists it was built over: a copy starts empty.
    CMenuEntryIndex(const CMenuEntryIndex&) {}
    CMenuEntryIndex& operator=(const CMenuEntryIndex&) {
        Forget();
        return *this;
    }

    // How many entries items holds at every depth.
    int Count(CMenuItemArray& items);
    // The entry numbered nIndex, or nullptr when there is none.
    CMenuItem* At(CMenuItemArray& items, int nIndex);

private:
    void Refresh(CMenuItemArray& items);
    void Forget();

    std::vector<CMenuItem*> m_entries;
    const CMenuItemArray* m_pItems = nullptr;
    unsigned long long m_nShapeChanges = 0;
};
