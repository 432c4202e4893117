// The default menu: home, five topics with their pages, dividers between groups of pages.
#include "model/DefaultMenu.h"

#include <initializer_list>

namespace {

// Fills a list with the starter menu from a constant table, where each row is a top-level entry
// and its child texts. AppendDefaultEntries builds a row's entry with its children, then adds it
// after whatever the list already holds.
struct DefaultEntry {
    LPCTSTR text;
    LPCTSTR icon;
    int active;
    std::initializer_list<LPCTSTR> children;
};

// Each children list only refers to an array that lives as long as this namespace-scope table.
const DefaultEntry kDefaultMenu[] = {
    {u"HOME", u"home", 1, {}},
    {u"ABOUT",
     u"user",
     0,
     {u"History", u"Executives", u"Board of Directors", u"Offices", u"---", u"Legal"}},
    {u"SERVICES",
     u"video-camera",
     0,
     {u"Web Design", u"Internet Marketing", u"Hosting", u"Domain Names", u"---", u"Planning",
      u"Deployment", u"---", u"Other solutions"}},
    {u"PROJECTS", u"picture-o", 0, {u"Current projects", u"Older project", u"Under development"}},
    {u"SOCIAL MEDIA",
     u"twitter",
     0,
     {u"Facebook", u"Twitter", u"LinkedIn", u"---", u"YouTube", u"Instagram", u"Pinterest"}},
    {u"CONTACT US", u"envelope", 0, {u"United Kingdom", u"France", u"Germany", u"---", u"USA"}},
};

} // namespace

void AppendDefaultEntries(CMenuItemArray& items) {
    for (const DefaultEntry& entry : kDefaultMenu) {
        CMenuItem item;
        item.m_strText = entry.text;
        item.m_strIcon = entry.icon;
        item.m_bActive = entry.active;
        for (LPCTSTR child : entry.children) {
            // Children get a text only; link, target and icon stay empty and the active flag stays
            // 0.
            CMenuItem sub;
            sub.m_strText = child;
            item.m_children.Add(sub);
        }
        // Add stores a copy, so the children must be in place by now.
        items.Add(item);
    }
}
