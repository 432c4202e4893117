// Fonts: creating them from a LOGFONT, the DC's current font, and its metrics and face name.
#include <algorithm>

#include "fontcache.h"
#include "gdiutil.h"
#include "objects.h"

namespace gdi {

// Resolves a DC to the font it draws with, and answers metric and name queries from that font. The
// first use realises the selected Font's LOGFONT and keeps the result on the Font, so later calls
// skip the mapper; an unknown DC or font handle gets one shared font with no face. The queries
// therefore test the DC themselves to report failure.
RealizedFont& CurrentFont(HDC hdc) {
    static RealizedFont none;
    DeviceContext* dc = LookupDc(hdc);
    Font* font = dc ? LookupFont(dc->state.font) : nullptr;
    if (font == nullptr) {
        return none;
    }
    if (!font->realized) {
        font->realized = Realize(font->log);
    }
    return *font->realized;
}

} // namespace gdi

using namespace gdi;

HFONT CreateFontIndirectW(const LOGFONTW* lplf) {
    if (lplf == nullptr) {
        return nullptr;
    }
    auto font = std::make_unique<Font>();
    font->log = *lplf;
    // A name that fills the whole array still ends in a zero this way.
    font->log.lfFaceName[LF_FACESIZE - 1] = 0;
    return RegisterAs<HFONT>(std::move(font));
}

BOOL GetTextMetricsW(HDC hdc, LPTEXTMETRICW lptm) {
    if (LookupDc(hdc) == nullptr || lptm == nullptr) {
        return FALSE;
    }
    *lptm = CurrentFont(hdc).Metrics();
    return TRUE;
}

int GetTextFaceW(HDC hdc, int c, LPWSTR lpName) {
    if (LookupDc(hdc) == nullptr) {
        return 0;
    }
    const std::u16string& face = CurrentFont(hdc).faceName;
    if (lpName == nullptr) {
        return static_cast<int>(face.size()) + 1;
    }
    if (c <= 0) {
        return 0;
    }
    // One place is kept for the terminator: a 15-character name with c = 10 copies 9 characters
    // and returns 10.
    int n = std::min(static_cast<int>(face.size()), c - 1);
    face.copy(lpName, static_cast<size_t>(n));
    lpName[n] = 0;
    return n + 1; // the characters copied with their terminating zero, as Windows counts them
}

long GetFontFileReadCount() {
    return FaceFileReads();
}

std::string GetTextFaceFile(HDC hdc) {
    return LookupDc(hdc) ? CurrentFont(hdc).fileName : std::string();
}
