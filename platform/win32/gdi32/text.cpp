// Text: extents, TextOut / ExtTextOut and DrawText. Glyphs are blended onto the surface in the
// text colour by their coverage; no kerning is applied, as GDI applies none.
#include <algorithm>
#include <vector>

#include "winbase.h"
#include "fontcache.h"
#include "objects.h"

using namespace gdi;

namespace {

// Turns UTF-16 text into code points, measures it with the DC's current font and paints it glyph
// by glyph. TextOutW forwards to ExtTextOutW, which paints one run; DrawTextW breaks its text into
// lines, places them in a rectangle and paints a run for each. Both end in PaintRun, which
// confines itself to the clip rectangle it is handed, so callers narrow that first. Decode reads a
// negative count as zero-terminated text, joins surrogate pairs (D83D DE00 gives U+1F600) and
// passes a lone surrogate through.
std::u32string Decode(LPCWSTR text, int count) {
    std::u32string out;
    if (text == nullptr) {
        return out;
    }
    if (count < 0) {
        count = lstrlenW(text);
    }
    for (int i = 0; i < count; ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < count && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        out += c;
    }
    return out;
}

int Width(RealizedFont& font, const std::u32string& text) {
    int width = 0;
    for (char32_t c : text) {
        width += font.Advance(c);
    }
    return width;
}

// Mixes each of the three colour bytes separately; adding 127 rounds to nearest. With s = 200, d =
// 100 and alpha 128 the result is 38427 / 255 = 150. The top byte comes out 0.
DWORD Blend(DWORD dst, DWORD src, unsigned alpha) {
    DWORD out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        unsigned d = (dst >> shift) & 0xFF;
        unsigned s = (src >> shift) & 0xFF;
        out |= static_cast<DWORD>((s * alpha + d * (255 - alpha) + 127) / 255) << shift;
    }
    return out;
}

// Paints a run with its top-left corner at (x, y), within `clip`.
void PaintRun(HDC hdc, int x, int y, const std::u32string& text, const int* dx, RECT clip,
              bool fillBackground) {
    DeviceContext* dc = LookupDc(hdc);
    Surface* surface = SurfaceOf(hdc);
    if (dc == nullptr || surface == nullptr) {
        return;
    }
    RealizedFont& font = CurrentFont(hdc);
    const TEXTMETRICW& tm = font.Metrics();
    // The whole background goes down before the first glyph, so a glyph reaching into its
    // neighbour's cell is not painted over.
    if (fillBackground) {
        int width = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            width += dx ? dx[i] : font.Advance(text[i]);
        }
        RECT cell{x, y, x + width, y + tm.tmHeight};
        FillArea(*surface, clip, cell, PixelFromColor(dc->state.bkColor));
    }
    const DWORD ink = PixelFromColor(dc->state.textColor);
    // y is the top of the cell, while g.top counts upwards from the baseline. With y = 10, an
    // ascent of 12 and g.top = 9, the baseline is 22 and the glyph's first row 13.
    const int baseline = y + tm.tmAscent;
    int pen = x;
    for (size_t i = 0; i < text.size(); ++i) {
        const GlyphImage& g = font.Glyph(text[i]);
        int left = pen + g.left;
        int top = baseline - g.top;
        for (int row = 0; row < g.height; ++row) {
            int py = top + row;
            if (py < clip.top || py >= clip.bottom) {
                continue;
            }
            for (int col = 0; col < g.width; ++col) {
                int px = left + col;
                BYTE a = g.coverage[static_cast<size_t>(row) * g.width + col];
                // This column test and the row test above are the only bounds applied before At.
                if (a != 0 && px >= clip.left && px < clip.right) {
                    DWORD& p = surface->At(px, py);
                    p = a == 255 ? ink : Blend(p, ink, a);
                }
            }
        }
        pen += dx ? dx[i] : g.advance;
    }
}

// Prefix characters: "&x" shows x (GDI underlines it; the layer does not), "&&" shows "&".
std::u32string StripPrefixes(const std::u32string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'&' && i + 1 < text.size()) {
            // Steps to the character after the "&" and copies it unexamined, so "A&&B &C" becomes
            // "A&B C". A lone "&" at the end is dropped.
            ++i;
        } else if (text[i] == U'&') {
            continue;
        }
        out += text[i];
    }
    return out;
}

std::vector<std::u32string> SplitLines(const std::u32string& text) {
    // Starts with one line, so empty text yields one empty line and "a\n" yields "a" and an empty
    // one. CR LF counts as one break.
    std::vector<std::u32string> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\r' || text[i] == U'\n') {
            if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') {
                ++i;
            }
            lines.emplace_back();
        } else {
            lines.back() += text[i];
        }
    }
    return lines;
}

// Breaks a line at blanks so that each piece fits; a word wider than the width stays whole.
std::vector<std::u32string> WrapLine(RealizedFont& font, const std::u32string& line, int width) {
    std::vector<std::u32string> out;
    std::u32string current;
    size_t i = 0;
    while (i < line.size()) {
        size_t end = line.find(U' ', i);
        std::u32string word = line.substr(i, end == std::u32string::npos ? end : end - i);
        // Greedy: words join the current piece while it fits, and the blank at a break is lost. If
        // each character is 10 wide and the width is 50, "ab cde f" gives "ab" and "cde f", since
        // exactly 50 still fits.
        std::u32string candidate = current.empty() ? word : current + U' ' + word;
        if (!current.empty() && Width(font, candidate) > width) {
            out.push_back(current);
            current = word;
        } else {
            current = candidate;
        }
        if (end == std::u32string::npos) {
            break;
        }
        i = end + 1;
    }
    // Runs even for an empty line, which thus keeps its height in DrawTextW.
    out.push_back(current);
    return out;
}

} // namespace

BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR lpString, int c, LPSIZE psizl) {
    // A null string is accepted with a count of 0 and measures 0 wide by one text height. A
    // negative count is refused here, as Decode would look for a terminator.
    if (LookupDc(hdc) == nullptr || psizl == nullptr || c < 0 || (lpString == nullptr && c > 0)) {
        return FALSE;
    }
    RealizedFont& font = CurrentFont(hdc);
    psizl->cx = Width(font, Decode(lpString, c));
    psizl->cy = font.Metrics().tmHeight;
    return TRUE;
}

BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCWSTR lpString, UINT c,
                 const int* lpDx) {
    DeviceContext* dc = LookupDc(hdc);
    Surface* surface = SurfaceOf(hdc);
    if (dc == nullptr || surface == nullptr) {
        return FALSE;
    }
    RECT clip = ClipArea(hdc);
    if (lprect != nullptr) {
        RECT r{std::min(lprect->left, lprect->right), std::min(lprect->top, lprect->bottom),
               std::max(lprect->left, lprect->right), std::max(lprect->top, lprect->bottom)};
        // Needs no text: a call with a null string and ETO_OPAQUE just fills the rectangle.
        if (options & ETO_OPAQUE) {
            FillArea(*surface, clip, r, PixelFromColor(dc->state.bkColor));
        }
        if (options & ETO_CLIPPED) {
            IntersectRect(&clip, &clip, &r);
        }
    }
    if (lpString != nullptr && c > 0) {
        // The run fills its own background only if ETO_OPAQUE has not already filled the
        // rectangle.
        bool fill = dc->state.bkMode == OPAQUE && !(options & ETO_OPAQUE && lprect != nullptr);
        PaintRun(hdc, x, y, Decode(lpString, static_cast<int>(c)), lpDx, clip, fill);
    }
    return TRUE;
}

BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR lpString, int c) {
    // Refused before the cast, which would turn it into a huge unsigned count.
    if (c < 0) {
        return FALSE;
    }
    return ExtTextOutW(hdc, x, y, 0, nullptr, lpString, static_cast<UINT>(c), nullptr);
}

int DrawTextW(HDC hdc, LPCWSTR lpchText, int cchText, LPRECT lprc, UINT format) {
    DeviceContext* dc = LookupDc(hdc);
    if (dc == nullptr || lprc == nullptr || lpchText == nullptr) {
        return 0;
    }
    RealizedFont& font = CurrentFont(hdc);
    const TEXTMETRICW& tm = font.Metrics();
    std::u32string text = Decode(lpchText, cchText);
    // Prefixes go before wrapping and measuring, so widths match the text that is painted.
    if (!(format & DT_NOPREFIX)) {
        text = StripPrefixes(text);
    }
    std::vector<std::u32string> lines;
    // Line breaks stay in the text as ordinary characters here, and DT_WORDBREAK has no effect.
    if (format & DT_SINGLELINE) {
        lines.push_back(text);
    } else {
        for (const std::u32string& line : SplitLines(text)) {
            if (format & DT_WORDBREAK) {
                for (std::u32string& piece : WrapLine(font, line, lprc->right - lprc->left)) {
                    lines.push_back(std::move(piece));
                }
            } else {
                lines.push_back(line);
            }
        }
    }
    const int lineHeight = tm.tmHeight + (format & DT_EXTERNALLEADING ? tm.tmExternalLeading : 0);
    const int textHeight = lineHeight * static_cast<int>(lines.size());
    // Measures without painting. Left and top stay put; with DT_WORDBREAK the incoming width has
    // already decided the breaks, and right then shrinks or grows to the widest line.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const std::u32string& line : lines) {
            widest = std::max(widest, Width(font, line));
        }
        lprc->right = lprc->left + widest;
        lprc->bottom = lprc->top + textHeight;
        return textHeight;
    }
    int y = lprc->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER) {
            // In a rectangle 40 high, text 16 high starts 12 below the top, or 24 below it with
            // DT_BOTTOM.
            y = lprc->top + (lprc->bottom - lprc->top - tm.tmHeight) / 2;
        } else if (format & DT_BOTTOM) {
            y = lprc->bottom - tm.tmHeight;
        }
    }
    RECT clip = ClipArea(hdc);
    if (!(format & DT_NOCLIP)) {
        IntersectRect(&clip, &clip, lprc);
    }
    const int top = y;
    for (const std::u32string& line : lines) {
        int width = Width(font, line);
        int x = lprc->left;
        // DT_CENTER wins if DT_RIGHT is set too. A line wider than the rectangle starts left of
        // it, and the clip cuts it unless DT_NOCLIP is set.
        if (format & DT_CENTER) {
            x = lprc->left + (lprc->right - lprc->left - width) / 2;
        } else if (format & DT_RIGHT) {
            x = lprc->right - width;
        }
        PaintRun(hdc, x, y, line, nullptr, clip, dc->state.bkMode == OPAQUE);
        y += lineHeight;
    }
    // For text moved down, the result runs from the rectangle's top to the text's bottom: 12 + 16
    // = 28 in the centred case above.
    if (format & DT_SINGLELINE && format & (DT_VCENTER | DT_BOTTOM)) {
        return top - lprc->top + tm.tmHeight;
    }
    return textHeight;
}
