// Menu entries for tests: a leaf with the texts given, and a tree of entries as deep and as wide
// as a test needs.
#pragma once

#include "model/MenuItem.h"

namespace test_support {

// An entry without children, the active flag off.
inline CMenuItem Entry(const CString& text, const CString& url = u"", const CString& target = u"",
                       const CString& icon = u"") {
    CMenuItem item;
    item.m_strText = text;
    item.m_strURL = url;
    item.m_strTarget = target;
    item.m_strIcon = icon;
    return item;
}

// An entry with every text set (text, text + ".html", "_blank", "home") and the active flag on,
// with nChildren children, each of which has children of its own, down to nDepth levels (1: the
// entry alone). A child's text is its parent's followed by "." and its index.
inline CMenuItem EntryTree(const CString& text, int nChildren, int nDepth) {
    CMenuItem item = Entry(text, text + u".html", u"_blank", u"home");
    item.m_bActive = 1;
    for (int i = 0; nDepth > 1 && i < nChildren; ++i) {
        CString childText;
        childText.Format(u"%s.%d", static_cast<LPCTSTR>(text), i);
        item.m_children.Add(EntryTree(childText, nChildren, nDepth - 1));
    }
    return item;
}

} // namespace test_support
