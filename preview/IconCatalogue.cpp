// Lookups in the icon catalogue.
#include "preview/IconCatalogue.h"

int GetIconCount() {
    return ICON_CATALOGUE_SIZE;
}

CString GetIconGlyph(int nIndex) {
    return CString(g_aIconCatalogue[nIndex].chGlyph, 1);
}

CString GetIconGlyphByName(LPCTSTR lpszName) {
    for (int i = 0; i < GetIconCount(); ++i) {
        if (lstrcmpW(g_aIconCatalogue[i].lpszName, lpszName) == 0) {
            return GetIconGlyph(i);
        }
    }
    return CString();
}
