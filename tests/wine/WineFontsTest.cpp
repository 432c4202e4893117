// Wine's own fonts in the tests' prefix, as in the editor's (scripts/wine-prefix): the caption
// buttons show Marlett's symbols, not the letters that stand for them, and dialogs use Tahoma.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/win32ui/PictureCheck.h"
#include "tests/support/win32ui/WineGTest.h"
#include "tools/windriver/WindowPicture.h"

namespace {

// A picture held in memory: 32-bit pixels, top row first.
struct Picture {
    int cx = 0, cy = 0;
    std::vector<DWORD> pixels;
    DWORD At(int x, int y) const { return pixels[static_cast<size_t>(y * cx + x)] & 0xFFFFFF; }
};

// Draws into a picture of cx x cy with the drawing function (a DC selected into it).
template <typename Draw> Picture Take(int cx, int cy, Draw draw) {
    Picture picture{cx, cy, std::vector<DWORD>(static_cast<size_t>(cx * cy))};
    BITMAPINFO bmi{};
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), cx, -cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* pBits = nullptr;
    HDC hScreen = ::GetDC(nullptr);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = ::CreateDIBSection(hScreen, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    draw(hDC);
    ::GdiFlush();
    std::memcpy(picture.pixels.data(), pBits, picture.pixels.size() * sizeof(DWORD));
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hDC);
    ::ReleaseDC(nullptr, hScreen);
    return picture;
}

bool Dark(DWORD pixel) {
    return (pixel & 0xFF) < 0x80 && ((pixel >> 8) & 0xFF) < 0x80 && ((pixel >> 16) & 0xFF) < 0x80;
}

// The dark pixels of a part of a picture, cut to where there are any (empty when none).
struct Mask {
    int cx = 0, cy = 0;
    std::vector<bool> dark;
};

Mask DarkMask(const Picture& picture, RECT r) {
    RECT box{r.right, r.bottom, r.left, r.top};
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            if (Dark(picture.At(x, y))) {
                box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
                       std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1)};
            }
        }
    }
    Mask mask;
    if (box.right <= box.left) {
        return mask;
    }
    mask.cx = box.right - box.left;
    mask.cy = box.bottom - box.top;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            mask.dark.push_back(Dark(picture.At(x, y)));
        }
    }
    return mask;
}

// Of the same size, and nine in ten pixels alike.
bool Alike(const Mask& a, const Mask& b) {
    if (a.cx != b.cx || a.cy != b.cy || a.dark.empty()) {
        return false;
    }
    size_t nSame = 0;
    for (size_t i = 0; i < a.dark.size(); ++i) {
        nSame += a.dark[i] == b.dark[i] ? 1 : 0;
    }
    return nSame * 10 >= a.dark.size() * 9;
}

// Where the buttons drawn like part have their frames in the top nRows rows of the picture, left
// to right: the edges (two pixels wide) match pixel for pixel, whatever the symbol inside.
std::vector<RECT> FindFrames(const Picture& whole, const Picture& part, int nRows) {
    auto edge = [&part](int i, int j) {
        return i < 2 || j < 2 || i >= part.cx - 2 || j >= part.cy - 2;
    };
    std::vector<RECT> found;
    for (int x = 0; x + part.cx <= whole.cx; ++x) {
        for (int y = 0; y + part.cy <= std::min(whole.cy, nRows); ++y) {
            bool bSame = true;
            for (int j = 0; bSame && j < part.cy; ++j) {
                for (int i = 0; bSame && i < part.cx; ++i) {
                    bSame = !edge(i, j) || whole.At(x + i, y + j) == part.At(i, j);
                }
            }
            if (bSame) {
                found.push_back({x, y, x + part.cx, y + part.cy});
            }
        }
    }
    return found;
}

std::u16string Wide(const std::string& text) {
    return {text.begin(), text.end()};
}

// The font files that Debian's fonts-wine installs, as Wine names them (its Z: drive is /).
const char* const kWineFontFolder = "Z:\\usr\\share\\wine\\fonts\\";

TEST(WineFonts, CaptionButtonsShowMarlettsSymbols) {
    const char16_t* const kClass = u"TessalineCaptionTest";
    WNDCLASSW wc{};
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kClass;
    ::RegisterClassW(&wc);
    HWND hWnd = ::CreateWindowExW(0, kClass, u"Caption", WS_OVERLAPPEDWINDOW, 50, 50, 320, 200,
                                  nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(hWnd, nullptr);
    ::ShowWindow(hWnd, SW_SHOWNORMAL);
    ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    RECT rc{};
    ::GetWindowRect(hWnd, &rc);
    // What the window shows, caption included, from its own DC once it has painted.
    Picture window = Take(rc.right - rc.left, rc.bottom - rc.top, [hWnd, rc](HDC hDC) {
        HDC hWindowDC = ::GetWindowDC(hWnd);
        ::BitBlt(hDC, 0, 0, rc.right - rc.left, rc.bottom - rc.top, hWindowDC, 0, 0, SRCCOPY);
        ::ReleaseDC(hWnd, hWindowDC);
    });
    windriver::SaveWindowPicture(hWnd, win32ui::ShotPath("caption-buttons.png"));
    ::DestroyWindow(hWnd);

    // Marlett from fonts-wine's own file, loaded into this program only, after the window's
    // picture was taken, draws the symbols that the buttons must show.
    std::u16string marlett = Wide(std::string(kWineFontFolder) + "marlett.ttf");
    ASSERT_GT(::AddFontResourceExW(marlett.c_str(), FR_PRIVATE, nullptr), 0);
    auto symbol = [](char16_t ch, int nHeight) {
        return Take(3 * nHeight, 3 * nHeight, [&](HDC hDC) {
            RECT r{0, 0, 3 * nHeight, 3 * nHeight};
            ::FillRect(hDC, &r, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
            // Not the font the buttons asked for: Wine keeps what it found for that one.
            HFONT hFont = ::CreateFontW(-nHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                        SYMBOL_CHARSET, OUT_TT_ONLY_PRECIS, 0, 0, 0, u"Marlett");
            HGDIOBJ hOld = ::SelectObject(hDC, hFont);
            ::SetBkMode(hDC, TRANSPARENT);
            ::TextOutW(hDC, nHeight, nHeight, &ch, 1);
            ::SelectObject(hDC, hOld);
            ::DeleteObject(hFont);
        });
    };
    int cx = ::GetSystemMetrics(SM_CXSIZE), cy = ::GetSystemMetrics(SM_CYSIZE);
    int nCaption = ::GetSystemMetrics(SM_CYCAPTION) + 2 * ::GetSystemMetrics(SM_CYFRAME) + 4;
    // The buttons in the caption, found by their frames (a raised edge, as Wine draws them),
    // about the metrics' size: minimize, maximize and close, left to right.
    std::vector<RECT> buttons;
    for (int nWidth = cx + 2; buttons.size() < 3 && nWidth >= cx - 4; --nWidth) {
        for (int nHeight = cy + 2; buttons.size() < 3 && nHeight >= cy - 6; --nHeight) {
            Picture frame = Take(nWidth, nHeight, [&](HDC hDC) {
                RECT r{0, 0, nWidth, nHeight};
                ::DrawEdge(hDC, &r, EDGE_RAISED, BF_RECT | BF_MIDDLE);
            });
            buttons = FindFrames(window, frame, nCaption);
        }
    }
    ASSERT_EQ(buttons.size(), 3u) << "the caption's three buttons were not found";
    struct Button {
        char16_t symbol;
        const char* name;
    };
    const Button kButtons[] = {{u'0', "minimize"}, {u'1', "maximize"}, {u'r', "close"}};
    for (size_t i = 0; i < 3; ++i) {
        RECT face = buttons[i];
        ::InflateRect(&face, -2, -2);
        Mask shown = DarkMask(window, face);
        bool bAlike = false;
        for (int nHeight = 4; !bAlike && nHeight <= face.bottom - face.top + 4; ++nHeight) {
            Picture drawn = symbol(kButtons[i].symbol, nHeight);
            bAlike = Alike(shown, DarkMask(drawn, {0, 0, drawn.cx, drawn.cy}));
        }
        EXPECT_TRUE(bAlike) << "the caption's " << kButtons[i].name
                            << " button does not show Marlett's symbol";
    }
    ::RemoveFontResourceExW(marlett.c_str(), FR_PRIVATE, nullptr);
}

int CALLBACK CountFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM lParam) {
    ++*reinterpret_cast<int*>(lParam);
    return 1;
}

TEST(WineFonts, WinesFontsAreListed) {
    HDC hDC = ::GetDC(nullptr);
    for (const char* face : {"Marlett", "Tahoma", "Symbol", "Wingdings", "Webdings"}) {
        LOGFONTW lf{};
        lf.lfCharSet = DEFAULT_CHARSET;
        std::u16string name = Wide(face);
        std::copy(name.begin(), name.end(), lf.lfFaceName);
        int nFound = 0;
        ::EnumFontFamiliesExW(hDC, &lf, CountFace, reinterpret_cast<LPARAM>(&nFound), 0);
        EXPECT_GT(nFound, 0) << face << " is not in the font list";
    }
    ::ReleaseDC(nullptr, hDC);
}

// A dialog's font: the template names "MS Shell Dlg", which Wine maps to Tahoma.
TEST(WineFonts, DialogFontIsTahoma) {
    LOGFONTW lf{};
    lf.lfHeight = -11;
    std::u16string name = u"MS Shell Dlg";
    std::copy(name.begin(), name.end(), lf.lfFaceName);
    HFONT hFont = ::CreateFontIndirectW(&lf);
    HDC hDC = ::GetDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hDC, hFont);
    // The face name is the one asked for; the family is that of the font drawn with.
    std::vector<BYTE> metrics(::GetOutlineTextMetricsW(hDC, 0, nullptr));
    auto* pMetrics = reinterpret_cast<OUTLINETEXTMETRICW*>(metrics.data());
    std::u16string family;
    if (!metrics.empty() &&
        ::GetOutlineTextMetricsW(hDC, static_cast<UINT>(metrics.size()), pMetrics) != 0) {
        family = reinterpret_cast<const char16_t*>(
            metrics.data() + reinterpret_cast<size_t>(pMetrics->otmpFamilyName));
    }
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(nullptr, hDC);
    ::DeleteObject(hFont);
    EXPECT_EQ(family, u"Tahoma");
}

} // namespace
