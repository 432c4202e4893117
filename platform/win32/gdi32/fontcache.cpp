// The font mapper and the font cache. A face name is looked up through a small substitute table
// (the metric-compatible stand-ins for the Windows core fonts) and then through fontconfig; a
// face that is not installed falls back to the default sans face, as GDI's mapper would. Face
// files are read once per process, and realised fonts are shared, so creating and deleting fonts
// on every paint stays cheap.
#include "fontcache.h"

#include <cmath>
#include <fontconfig/fontconfig.h>
#include <fstream>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H
#include <map>
#include <tuple>
#include <utility>

#include "unixtext.h"

namespace gdi {
namespace {

// Turns a LOGFONT into a shared font that can measure and rasterise itself. Realize takes the face
// name through MapFont and FindFace to a file and face index, loads the bytes with ReadFaceFile,
// opens them with FreeType and hands the face to a RealizedFont. That object computes its metrics
// at once and renders glyphs on demand. Mappings, file bytes and fonts each sit in a
// function-local static map from which nothing is removed, so pointers into them stay valid while
// the program runs.
constexpr const char* kDefaultFace = "Liberation Sans";

// Windows face names that have a metric-compatible face of another name here.
const std::map<std::string, std::string> kSubstitutes = {
    {"arial", "Liberation Sans"},       {"times new roman", "Liberation Serif"},
    {"courier new", "Liberation Mono"}, {"ms shell dlg", kDefaultFace},
    {"ms shell dlg 2", kDefaultFace},   {"ms sans serif", kDefaultFace},
    {"system", kDefaultFace},
};

long g_faceFileReads = 0;

// Folds ASCII letters only; other UTF-8 bytes pass through unchanged, whatever the locale.
std::string Lower(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return s;
}

FT_Library Library() {
    // The initialiser runs once, so a failed FreeType start is remembered as null and Realize then
    // falls back to the font with no face.
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        return FT_Init_FreeType(&lib) == 0 ? lib : nullptr;
    }();
    return library;
}

// Returns the bytes of a face file, shared with the cache, or null when it cannot be opened.
// Sharing matters because FreeType reads from this buffer for as long as a face is open.
std::shared_ptr<const std::vector<BYTE>> ReadFaceFile(const std::string& path) {
    static std::map<std::string, std::shared_ptr<const std::vector<BYTE>>> files;
    auto it = files.find(path);
    if (it != files.end()) {
        return it->second;
    }
    // Counted before the open, so a path that fails adds one as well.
    ++g_faceFileReads;
    std::ifstream in(path, std::ios::binary);
    std::shared_ptr<const std::vector<BYTE>> bytes;
    if (in) {
        bytes = std::make_shared<const std::vector<BYTE>>(std::istreambuf_iterator<char>(in),
                                                          std::istreambuf_iterator<char>());
    }
    files.emplace(path, bytes); // a file that cannot be read is not tried again
    return bytes;
}

// What FindFace learned about the chosen face. Weight and slant are on fontconfig's scales, not
// the LOGFONT's, and keep these defaults when the font does not state them.
struct Match {
    std::string file;
    int index = 0;
    std::string family;
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
};

// A font can list several family names, so each index is tried until fontconfig has no more. The
// match ignores ASCII case, and the font's own spelling goes to matched, which is left alone on
// failure.
bool HasFamily(FcPattern* font, const std::string& wanted, std::string* matched) {
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
        if (Lower(reinterpret_cast<const char*>(value)) == Lower(wanted)) {
            *matched = reinterpret_cast<const char*>(value);
            return true;
        }
    }
    return false;
}

bool IsTrueType(FcPattern* font) {
    FcChar8* format = nullptr;
    return FcPatternGetString(font, FC_FONTFORMAT, 0, &format) == FcResultMatch &&
           std::string(reinterpret_cast<const char*>(format)) == "TrueType";
}

// The installed face of that family closest to the weight and slant; TrueType files are
// preferred over CFF ones of the same style. False when the family is not installed.
bool FindFace(const std::string& family, int weight, bool italic, Match* out) {
    static bool ready = FcInit() == FcTrue;
    if (!ready) {
        return false;
    }
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // The LOGFONT weight is on the OpenType scale (400 regular, 700 bold) and has to be converted;
    // fontconfig's own numbers are 80 and 200 for those.
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // Sorting instead of taking the single best match keeps the whole ranked list, because
    // fontconfig offers other families when the wanted one is missing. The family test below
    // filters those out, so a missing family can be reported as such.
    FcFontSet* set = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
    if (set == nullptr) {
        return false;
    }
    std::vector<std::pair<FcPattern*, std::string>> candidates;
    for (int i = 0; i < set->nfont; ++i) {
        std::string name;
        if (HasFamily(set->fonts[i], family, &name)) {
            candidates.emplace_back(set->fonts[i], name);
        }
    }
    // Weight and slant as a comparable pair; a property that is absent counts as 0.
    auto styleOf = [](FcPattern* font) {
        int weight = 0, slant = 0;
        FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(font, FC_SLANT, 0, &slant);
        return std::pair{weight, slant};
    };
    FcPattern* best = candidates.empty() ? nullptr : candidates.front().first;
    std::string bestFamily = candidates.empty() ? std::string() : candidates.front().second;
    // The front candidate is the closest in style. It gives way only to a TrueType face of exactly
    // the same weight and slant, so the file format never costs the caller the requested style.
    if (best != nullptr && !IsTrueType(best)) {
        for (const auto& [font, name] : candidates) {
            if (IsTrueType(font) && styleOf(font) == styleOf(best)) {
                best = font;
                bestFamily = name;
                break;
            }
        }
    }
    bool found = false;
    FcChar8* file = nullptr;
    // out is written only on success, which lets MapFont pass the same Match to one attempt after
    // another.
    if (best != nullptr && FcPatternGetString(best, FC_FILE, 0, &file) == FcResultMatch) {
        out->file = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(best, FC_INDEX, 0, &out->index);
        FcPatternGetInteger(best, FC_WEIGHT, 0, &out->weight);
        FcPatternGetInteger(best, FC_SLANT, 0, &out->slant);
        out->family = bestFamily;
        found = true;
    }
    // The candidates and the file string belong to the set, so it can go only after everything
    // needed has been copied into out.
    FcFontSetDestroy(set);
    return found;
}

// The array bound ends the loop as well as the zero does, so a name without a terminator is still
// read within the array.
std::string FaceNameOf(const LOGFONTW& log) {
    std::u16string name;
    for (int i = 0; i < LF_FACESIZE && log.lfFaceName[i] != 0; ++i) {
        name += log.lfFaceName[i];
    }
    return Utf8FromUtf16(name);
}

// The face file for a LOGFONT, remembered per (name, weight, italic).
const Match* MapFont(const std::string& name, int weight, bool italic) {
    using Key = std::tuple<std::string, int, bool>;
    static std::map<Key, std::unique_ptr<Match>> mapped;
    // The key holds the name as asked for, before substitution, in lower case: "Arial" and "ARIAL"
    // share one entry.
    Key key{Lower(name), weight, italic};
    auto it = mapped.find(key);
    if (it != mapped.end()) {
        return it->second.get();
    }
    auto match = std::make_unique<Match>();
    std::string family = name.empty() ? kDefaultFace : name;
    // For example "MS Shell Dlg" is folded to "ms shell dlg" and becomes "Liberation Sans". The
    // substitute is then also the family that is reported back as the face name.
    if (auto sub = kSubstitutes.find(Lower(family)); sub != kSubstitutes.end()) {
        family = sub->second;
    }
    // The attempts stop at the first family found. When none is, the null result is stored too,
    // and the same request does not search again.
    if (!FindFace(family, weight, italic, match.get()) &&
        !FindFace(kDefaultFace, weight, italic, match.get()) &&
        !FindFace("sans-serif", weight, italic, match.get())) {
        match.reset();
    }
    return mapped.emplace(key, std::move(match)).first->second.get();
}

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
int Round(double v) {
    return static_cast<int>(std::lround(v));
}

} // namespace

// Fixed metrics for a font with no face, so that callers still get a usable line height; ascent
// and descent add up to the height. Glyph returns empty images for it.
RealizedFont::RealizedFont() {
    metrics_.tmHeight = 16;
    metrics_.tmAscent = 13;
    metrics_.tmDescent = 3;
    metrics_.tmWeight = FW_NORMAL;
}

// Takes over the open face and holds a share of the bytes behind it. The size must be set before
// any glyph is loaded, and the metrics are then scaled from font units to pixels.
RealizedFont::RealizedFont(std::shared_ptr<const std::vector<BYTE>> file, FT_FaceRec_* face,
                           const LOGFONTW& log, bool emboldenBold, bool slantItalic)
    : file_(std::move(file)), face_(face), embolden_(emboldenBold), slant_(slantItalic),
      mono_(log.lfQuality == NONANTIALIASED_QUALITY) {
    const double upem = face_->units_per_EM ? face_->units_per_EM : 2048;
    double winAscent = face_->ascender;
    double winDescent = -face_->descender;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
    // The OS/2 win values are preferred as the cell; a version of 0xFFFF marks a table that is not
    // there, and the face's ascender and descender then stand in.
    if (os2 != nullptr && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        winAscent = os2->usWinAscent;
        winDescent = os2->usWinDescent;
    }
    // Negative heights ask for the em, positive ones for the cell (win ascent + descent).
    LONG height = log.lfHeight == 0 ? 16 : log.lfHeight;
    // With 1000 units per em and win values 900 + 300, height 12 gives 12 * 1000 / 1200 = 10
    // pixels per em, hence ascent 9, descent 3 and internal leading 2. Height -10 asks for the
    // same 10 directly.
    double ppem = height < 0 ? -height : height * upem / (winAscent + winDescent);
    double scale = ppem / upem;
    // FreeType takes the size in 64ths of a point; at 72 dpi a point is a pixel, so ppem passes
    // through unchanged.
    FT_Set_Char_Size(face_, 0, static_cast<FT_F26Dot6>(std::lround(ppem * 64)), 72, 72);

    TEXTMETRICW& tm = metrics_;
    tm.tmAscent = Round(winAscent * scale);
    tm.tmDescent = Round(winDescent * scale);
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmInternalLeading = tm.tmHeight - Round(ppem);
    double lineGap = face_->height - (face_->ascender - face_->descender);
    // The line gap shrinks by what the win cell already adds over ascender and descender. A gap of
    // 100 with a cell 50 units taller leaves 50; with one 200 units taller it would be negative
    // and becomes 0.
    double external = lineGap - ((winAscent + winDescent) - (face_->ascender - face_->descender));
    tm.tmExternalLeading = external > 0 ? Round(external * scale) : 0;
    tm.tmAveCharWidth =
        os2 != nullptr && os2->xAvgCharWidth > 0 ? Round(os2->xAvgCharWidth * scale) : 0;
    tm.tmMaxCharWidth = Round(face_->max_advance_width * scale);
    tm.tmWeight = log.lfWeight == FW_DONTCARE ? FW_NORMAL : log.lfWeight;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = os2 ? os2->usFirstCharIndex : 0x20;
    tm.tmLastChar = os2 ? os2->usLastCharIndex : 0xFFFF;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    tm.tmItalic = log.lfItalic ? 255 : 0;
    tm.tmUnderlined = log.lfUnderline;
    tm.tmStruckOut = log.lfStrikeOut;
    // TMPF_FIXED_PITCH set means a variable-pitch font, as in GDI.
    tm.tmPitchAndFamily = TMPF_VECTOR | TMPF_TRUETYPE | (FT_IS_FIXED_WIDTH(face_) ? 0 : 1);
    tm.tmCharSet = log.lfCharSet;
    // Without an average from the OS/2 table, the width of "x" is used. This renders a glyph, so
    // it has to come after the size is set.
    if (tm.tmAveCharWidth == 0) {
        tm.tmAveCharWidth = Advance(U'x');
    }
}

// The face is closed in the body, before the members are destroyed, so file_ still holds the bytes
// FreeType reads from.
RealizedFont::~RealizedFont() {
    if (face_ != nullptr) {
        FT_Done_Face(face_);
    }
}

const GlyphImage& RealizedFont::Glyph(char32_t ch) {
    auto it = glyphs_.find(ch);
    if (it != glyphs_.end()) {
        return it->second;
    }
    // The entry is created before loading, so a character that fails is cached as an empty image
    // and not tried again. References into an unordered_map survive later insertions, so returned
    // images stay valid as long as the font.
    GlyphImage& image = glyphs_[ch];
    if (face_ == nullptr) {
        return image;
    }
    FT_Int32 flags = mono_ ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL;
    if (FT_Load_Char(face_, ch, flags) != 0) {
        return image;
    }
    FT_GlyphSlot slot = face_->glyph;
    if (embolden_) {
        FT_GlyphSlot_Embolden(slot);
    }
    if (slant_) {
        FT_GlyphSlot_Oblique(slot);
    }
    // Read after the synthetic styles, since emboldening can widen the advance. It is in 64ths of
    // a pixel and rounds to the nearest: 480 (7.5 pixels) gives 8. A glyph that then fails to
    // render keeps its advance.
    image.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    if (FT_Render_Glyph(slot, mono_ ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0) {
        return image;
    }
    const FT_Bitmap& bm = slot->bitmap;
    image.left = slot->bitmap_left;
    image.top = slot->bitmap_top;
    image.width = static_cast<int>(bm.width);
    image.height = static_cast<int>(bm.rows);
    image.coverage.resize(static_cast<size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
        // Rows are pitch bytes apart, not width: FreeType may pad them, and a negative pitch means
        // they are stored bottom-up, hence the signed arithmetic.
        const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
        for (int x = 0; x < image.width; ++x) {
            // Monochrome rows pack eight pixels to a byte, leftmost in the highest bit: x = 10 is
            // bit 5 of byte 1. Bits become 0 or 255 so both modes share one coverage format.
            BYTE value = bm.pixel_mode == FT_PIXEL_MODE_MONO
                             ? ((row[x / 8] >> (7 - x % 8)) & 1 ? 255 : 0)
                             : row[x];
            image.coverage[static_cast<size_t>(y) * image.width + x] = value;
        }
    }
    return image;
}

std::shared_ptr<RealizedFont> Realize(const LOGFONTW& log) {
    const int weight = log.lfWeight == FW_DONTCARE ? FW_NORMAL : static_cast<int>(log.lfWeight);
    const bool italic = log.lfItalic != 0;
    const Match* match = MapFont(FaceNameOf(log), weight, italic);
    std::shared_ptr<const std::vector<BYTE>> file = match ? ReadFaceFile(match->file) : nullptr;
    // Each of these failures ends in the same shared font with no face, so the result is never
    // null.
    if (match == nullptr || file == nullptr || Library() == nullptr) {
        static auto none = std::make_shared<RealizedFont>();
        return none;
    }
    // Bold is synthesised only when the mapper found nothing heavy enough: a request for 700 that
    // got a regular face is emboldened, one that got a bold face is not.
    const bool embolden = weight >= FW_SEMIBOLD && match->weight < FC_WEIGHT_DEMIBOLD;
    // An oblique face already leans, so only an upright one is slanted.
    const bool slant = italic && match->slant == FC_SLANT_ROMAN;
    const bool mono = log.lfQuality == NONANTIALIASED_QUALITY;
    // Everything of the LOGFONT that the metrics or the glyphs depend on.
    using Key = std::tuple<std::string, int, LONG, int, bool, BYTE, BYTE, BYTE, bool>;
    static std::map<Key, std::shared_ptr<RealizedFont>> fonts;
    // The file and index stand in for the name, so two names that map to the same face share one
    // font. A new LOGFONT field that affects metrics or glyphs must be added here, or differing
    // fonts would be mixed up.
    Key key{match->file,     match->index,    log.lfHeight,  weight, italic,
            log.lfUnderline, log.lfStrikeOut, log.lfCharSet, mono};
    auto it = fonts.find(key);
    if (it != fonts.end()) {
        return it->second;
    }
    FT_Face face = nullptr;
    // FreeType does not copy the buffer, which is why file goes into the font along with the face.
    if (FT_New_Memory_Face(Library(), file->data(), static_cast<FT_Long>(file->size()),
                           match->index, &face) != 0) {
        static auto none = std::make_shared<RealizedFont>();
        return none;
    }
    auto font = std::make_shared<RealizedFont>(file, face, log, embolden, slant);
    font->faceName = Utf16FromUtf8(match->family);
    font->fileName = match->file;
    fonts.emplace(key, font);
    return font;
}

long FaceFileReads() {
    return g_faceFileReads;
}

} // namespace gdi
