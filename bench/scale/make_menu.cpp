// Writes a menu file of N entries for the whole-process benchmarks: top-level entries of nine
// children each, every one with a text, a link and an icon, some children opening a new window.
// Usage: make_menu N FILE
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/OrlenthExtension.h"
#include "tests/support/RecordBytes.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_menu N FILE\n");
        return 2;
    }
    const int nEntries = std::atoi(argv[1]);
    COrlenthExtension menu;
    menu.m_items.SetSize(0);
    menu.m_items.SetSize((nEntries + 9) / 10);
    int nDone = 0;
    for (INT_PTR i = 0; i < menu.m_items.GetSize() && nDone < nEntries; ++i) {
        CMenuItem& top = menu.m_items[i];
        top.m_strText.Format(u"Section %d", static_cast<int>(i));
        top.m_strIcon = u"folder-open";
        ++nDone;
        const int nChildren = std::min(9, nEntries - nDone);
        top.m_children.SetSize(nChildren);
        for (int k = 0; k < nChildren; ++k, ++nDone) {
            CMenuItem& child = top.m_children[k];
            child.m_strText.Format(u"Page %d of section %d", k + 1, static_cast<int>(i));
            child.m_strURL.Format(u"section-%d/page-%d.html", static_cast<int>(i), k + 1);
            child.m_strTarget = k == 1 ? u"_blank" : u"";
            child.m_strIcon = u"file-text-o";
        }
    }
    const std::vector<BYTE> bytes = StoreRecord(menu);
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return out ? 0 : 1;
}
