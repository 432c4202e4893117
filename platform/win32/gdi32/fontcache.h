// Fonts as the layer realises them: a LOGFONT mapped to an installed face (fontconfig), loaded
// with FreeType at the LOGFONT's size, with GDI's metrics and a cache of rendered glyphs.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "wingdi.h"

struct FT_FaceRec_;

namespace gdi {

// One rendered glyph: coverage 0-255 per pixel, placed relative to the pen on the baseline.
struct GlyphImage {
    int advance = 0;
    int left = 0; // from the pen to the first column
    int top = 0;  // from the baseline up to the first row
    int width = 0;
    int height = 0;
    std::vector<BYTE> coverage;
};

class RealizedFont {
public:
    RealizedFont(); // a font of no face: metrics only, draws nothing
    RealizedFont(std::shared_ptr<const std::vector<BYTE>> file, FT_FaceRec_* face,
                 const LOGFONTW& log, bool emboldenBold, bool slantItalic);
    ~RealizedFont();
    RealizedFont(const RealizedFont&) = delete;
    RealizedFont& operator=(const RealizedFont&) = delete;

    const TEXTMETRICW& Metrics() const { return metrics_; }
    const GlyphImage& Glyph(char32_t ch);
    int Advance(char32_t ch) { return Glyph(ch).advance; }

    std::u16string faceName; // the family the font mapper chose
    std::string fileName;

private:
    std::shared_ptr<const std::vector<BYTE>> file_;
    FT_FaceRec_* face_ = nullptr;
    TEXTMETRICW metrics_{};
    bool embolden_ = false;
    bool slant_ = false;
    bool mono_ = false;
    std::unordered_map<char32_t, GlyphImage> glyphs_;
};

// The realised font for a LOGFONT; the same description gives the same shared instance.
std::shared_ptr<RealizedFont> Realize(const LOGFONTW& log);

// Disk reads of face files so far (each file is read once per process).
long FaceFileReads();

} // namespace gdi
