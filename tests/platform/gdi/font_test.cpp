// Fonts: the face the mapper picks, GDI's metrics, extents, and the face-file cache.
#include <gtest/gtest.h>

#include <gdiutil.h>

#include "surface.h"

namespace {

// Fields not set here stay zero, which asks for the defaults. lstrcpyn cuts the name to fit
// LF_FACESIZE with its terminator, so the 40-digit name in the table below reaches GDI as 31
// characters.
LOGFONT MakeFont(LPCTSTR face, LONG height, LONG weight = FW_NORMAL, BYTE italic = 0) {
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lstrcpyn(lf.lfFaceName, face, LF_FACESIZE);
    return lf;
}

// Selects a font for the scope of the object.
class Selected {
public:
    Selected(HDC dc, const LOGFONT& lf) : dc_(dc), font_(::CreateFontIndirect(&lf)) {
        old_ = ::SelectObject(dc_, font_);
    }
    // The old font goes back first, because a font still selected would outlive its DeleteObject.
    // The DC must still exist here, so the tests declare the surface before this object.
    ~Selected() {
        ::SelectObject(dc_, old_);
        ::DeleteObject(font_);
    }

private:
    // Borrowed from the caller and not released here.
    HDC dc_;
    // Created in the constructor and owned by this object.
    HFONT font_;
    // The font that was selected before; it is put back but not deleted.
    HGDIOBJ old_;
};

// Answers the name of the face that was picked, which can differ from the one the LOGFONT asked
// for.
std::string FaceOf(HDC dc) {
    WCHAR face[LF_FACESIZE] = {};
    ::GetTextFaceW(dc, LF_FACESIZE, face);
    return Utf8FromWide(face);
}

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole string comes back.
std::string FileName(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

TEST(FontMapper, FindsTheFaceOrFallsBackToTheDefaultSans) {
    // The rows cover a known name in two spellings of case, its bold and italic files, names
    // replaced by another family, and names that match nothing: unknown, empty or too long.
    const struct {
        LPCTSTR face;
        LONG weight;
        BYTE italic;
        const char* expectedFace;
        const char* expectedFile;
    } cases[] = {
        {u"Arial", FW_NORMAL, 0, "Liberation Sans", "LiberationSans-Regular.ttf"},
        {u"arial", FW_NORMAL, 0, "Liberation Sans", "LiberationSans-Regular.ttf"},
        {u"Arial", FW_BOLD, 0, "Liberation Sans", "LiberationSans-Bold.ttf"},
        {u"Arial", FW_NORMAL, 1, "Liberation Sans", "LiberationSans-Italic.ttf"},
        {u"Arial", FW_BOLD, 1, "Liberation Sans", "LiberationSans-BoldItalic.ttf"},
        {u"Times New Roman", FW_NORMAL, 0, "Liberation Serif", "LiberationSerif-Regular.ttf"},
        {u"FontAwesome", FW_NORMAL, 0, "FontAwesome", "fontawesome-webfont.ttf"},
        {u"Liberation Mono", FW_NORMAL, 0, "Liberation Mono", "LiberationMono-Regular.ttf"},
        {u"No Such Face", FW_NORMAL, 0, "Liberation Sans", "LiberationSans-Regular.ttf"},
        {u"", FW_NORMAL, 0, "Liberation Sans", "LiberationSans-Regular.ttf"},
        {u"MS Shell Dlg", FW_NORMAL, 0, "Liberation Sans", "LiberationSans-Regular.ttf"},
        {u"0123456789012345678901234567890123456789", FW_NORMAL, 0, "Liberation Sans",
         "LiberationSans-Regular.ttf"},
    };
    TestSurface s(2, 2);
    for (const auto& c : cases) {
        // The font lives for one round of the loop, so each row starts from the DC's original
        // font.
        Selected font(s.dc(), MakeFont(c.face, -13, c.weight, c.italic));
        std::string requested = Utf8FromWide(c.face);
        EXPECT_EQ(FaceOf(s.dc()), c.expectedFace) << "\"" << requested << "\"";
        EXPECT_EQ(FileName(GetTextFaceFile(s.dc())), c.expectedFile)
            << "\"" << requested << "\" weight " << c.weight << " italic " << int(c.italic);
    }
}

TEST(TextMetrics, HeightIsRoundedWinAscentPlusRoundedWinDescent) {
    // Liberation Sans: 2048 units per em, win ascent 1854, win descent 434.
    const struct {
        LPCTSTR face;
        LONG height;
        // For -13 the em is 13: 13 * 1854 / 2048 = 11.77 gives 12, 13 * 434 / 2048 = 2.75 gives 3,
        // and the internal leading is 12 + 3 - 13 = 2. For +13 the em is 13 * 2048 / 2288 = 11.64.
        // An ascent of -1 marks a row without expected values.
        LONG ascent, descent, internalLeading;
    } cases[] = {
        {u"Arial", -13, 12, 3, 2}, // 11.77 + 2.75
        {u"Arial", -11, 10, 2, 1}, // 9.96 + 2.33
        {u"Arial", -16, 14, 3, 1}, // 14.48 + 3.39
        {u"Arial", -20, 18, 4, 2}, // 18.11 + 4.24
        {u"Arial", 13, 11, 2, 1},  // a cell of 13: 10.53 + 2.47, em 11.64
        {u"Arial", 46, 37, 9, 5},  // a cell of 46: 37.28 + 8.72
        {u"FontAwesome", 16, -1, -1, -1},
    };
    TestSurface s(2, 2);
    for (const auto& c : cases) {
        Selected font(s.dc(), MakeFont(c.face, c.height));
        TEXTMETRIC tm{};
        ASSERT_TRUE(::GetTextMetrics(s.dc(), &tm));
        std::string name = Utf8FromWide(c.face) + " " + std::to_string(c.height);
        EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent) << name;
        if (c.height > 0) {
            EXPECT_EQ(tm.tmHeight, c.height) << name << ": a positive height is the cell";
        }
        // The FontAwesome row skips these three checks but still has to satisfy the others, the
        // cell height of 16 among them.
        if (c.ascent >= 0) {
            EXPECT_EQ(tm.tmAscent, c.ascent) << name;
            EXPECT_EQ(tm.tmDescent, c.descent) << name;
            EXPECT_EQ(tm.tmInternalLeading, c.internalLeading) << name;
        }
        EXPECT_EQ(tm.tmWeight, FW_NORMAL) << name;
        SIZE size{};
        ASSERT_TRUE(::GetTextExtentPoint32W(s.dc(), u"XYxy", 4, &size));
        EXPECT_EQ(size.cy, tm.tmHeight) << name << ": the extent's height is the cell";
    }
}

TEST(TextExtent, IsTheSumOfTheCharactersAdvances) {
    TestSurface s(2, 2);
    Selected font(s.dc(), MakeFont(u"Arial", -13));
    const std::u16string text = u"HOME Wy";
    LONG sum = 0;
    for (char16_t c : text) {
        SIZE one{};
        ::GetTextExtentPoint32W(s.dc(), &c, 1, &one);
        EXPECT_GT(one.cx, 0) << "width of '" << char(c) << "'";
        sum += one.cx;
    }
    SIZE all{};
    ::GetTextExtentPoint32W(s.dc(), text.c_str(), static_cast<int>(text.size()), &all);
    EXPECT_EQ(all.cx, sum) << "no kerning between the characters";
    // Starting from -1 shows that the call for an empty text really writes a width of 0. A
    // negative count, by contrast, is an error.
    SIZE none{-1, -1};
    EXPECT_TRUE(::GetTextExtentPoint32W(s.dc(), u"", 0, &none));
    EXPECT_EQ(none.cx, 0);
    EXPECT_FALSE(::GetTextExtentPoint32W(s.dc(), u"x", -1, &none));
}

TEST(FontCache, EachFaceFileIsReadOnce) {
    TestSurface s(40, 20);
    // Makes the font, draws with it and destroys it again, so each call goes through the whole
    // life of a font.
    auto use = [&](LPCTSTR face, LONG height) {
        Selected font(s.dc(), MakeFont(face, height));
        ::TextOutW(s.dc(), 0, 0, u"Ab", 2);
    };
    // These two calls come before the count is taken, so that the first reading of each file is
    // not held against the loop.
    use(u"Arial", -13);
    use(u"FontAwesome", 16);
    const long reads = GetFontFileReadCount();
    for (int i = 0; i < 20; ++i) {
        // The heights run through -13, -14 and -15, and those of the other face through 16 and 17,
        // so most rounds ask for a size not used before the count.
        use(u"Arial", -13 - i % 3);
        use(u"FontAwesome", 16 + i % 2);
        use(u"Arial", -13);
    }
    EXPECT_EQ(GetFontFileReadCount(), reads)
        << "fonts made again and again, at other sizes too, read no file";
}

TEST(Font, CreateFontIndirectKeepsTheLogfont) {
    // Height, weight, italic and quality are set to values other than zero, so a field that was
    // not kept would show in the copy.
    LOGFONT lf = MakeFont(u"Arial", -27, FW_BOLD, 1);
    lf.lfQuality = CLEARTYPE_NATURAL_QUALITY;
    HFONT font = ::CreateFontIndirect(&lf);
    LOGFONT back{};
    EXPECT_EQ(::GetObject(font, sizeof back, &back), static_cast<int>(sizeof back));
    EXPECT_EQ(back.lfHeight, -27);
    EXPECT_EQ(back.lfWeight, FW_BOLD);
    EXPECT_EQ(back.lfItalic, 1);
    EXPECT_EQ(back.lfQuality, CLEARTYPE_NATURAL_QUALITY);
    EXPECT_EQ(CString(back.lfFaceName), CString(u"Arial"));
    EXPECT_EQ(::GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
    ::DeleteObject(font);
    // A null LOGFONT is refused with a null handle.
    EXPECT_EQ(::CreateFontIndirect(nullptr), nullptr);
}

} // namespace
