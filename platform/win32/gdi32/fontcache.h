// Fonts as the layer realises them: a LOGFONT mapped to an installed face (fontconfig), loaded
// with FreeType at the LOGFONT's size, with GDI's metrics and a cache of rendered glyphs.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "wingdi.h"

struct FT_FaceRec_;
struct FT_GlyphSlotRec_;

namespace gdi {

// One rendered glyph: coverage 0-255 per pixel, placed relative to the pen on the baseline. A glyph
// too large to keep whole has no coverage (`partial`): the part of it that is seen is rendered
// on demand with RenderPart.
struct GlyphImage {
    int advance = 0;
    int left = 0; // from the pen to the first column
    int top = 0;  // from the baseline up to the first row
    int width = 0;
    int height = 0;
    bool partial = false;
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
    // Coverage of the columns [x0, x1) and rows [y0, y1) of a glyph's image, row by row; the
    // cost follows the part's size, not the glyph's.
    std::vector<BYTE> RenderPart(char32_t ch, int x0, int y0, int x1, int y1);

    std::u16string faceName; // the family the font mapper chose
    std::string fileName;

private:
    // The glyph loaded into the face's slot, with the synthetic bold and italic applied.
    FT_GlyphSlotRec_* LoadGlyph(char32_t ch);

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
