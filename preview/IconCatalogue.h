// The icon catalogue: the Font Awesome 4.7 icons a menu entry can carry, each name paired with
// the code of its glyph in the "FontAwesome" font. The editor draws glyphs with these codes; the
// published markup uses only the names.
//
// Rows are alphabetical except where the icon lists have always shown them otherwise:
// comments-o before commenting, edit before edge, forumbee before font-awesome, hourglass-start,
// -half, -end, opera before openid, registered before refresh, sign-out before sign-language.
// genderless keeps circle-thin's glyph F1DB.
#pragma once

#include <afx.h>

struct ICONENTRY {
    LPCTSTR lpszName;
    WCHAR chGlyph;
};

constexpr int ICON_CATALOGUE_SIZE = 636;
extern const ICONENTRY g_aIconCatalogue[ICON_CATALOGUE_SIZE];

int GetIconCount();
// The glyph of row nIndex (0 to GetIconCount() - 1; not checked) as a one-character string.
CString GetIconGlyph(int nIndex);
// The glyph of the first row named exactly lpszName (case-sensitive), or "" when none is.
CString GetIconGlyphByName(LPCTSTR lpszName);
