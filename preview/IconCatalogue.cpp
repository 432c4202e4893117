// Lookups in the icon catalogue.
#include "preview/IconCatalogue.h"

#include <string_view>
#include <unordered_map>

namespace {

// Name to row, built once; the first row of a name wins, as a scan from the top would find it.
const std::unordered_map<std::u16string_view, int>& RowsByName() {
    static const std::unordered_map<std::u16string_view, int> rows = [] {
        std::unordered_map<std::u16string_view, int> map;
        map.reserve(ICON_CATALOGUE_SIZE);
        for (int i = 0; i < ICON_CATALOGUE_SIZE; ++i) {
            map.emplace(g_aIconCatalogue[i].lpszName, i);
        }
        return map;
    }();
    return rows;
}

} // namespace

int GetIconCount() {
    return ICON_CATALOGUE_SIZE;
}

CString GetIconGlyph(int nIndex) {
    return CString(g_aIconCatalogue[nIndex].chGlyph, 1);
}

CString GetIconGlyphByName(LPCTSTR lpszName) {
    if (lpszName == nullptr) {
        return CString();
    }
    const auto& rows = RowsByName();
    auto it = rows.find(std::u16string_view(lpszName));
    return it == rows.end() ? CString() : GetIconGlyph(it->second);
}
