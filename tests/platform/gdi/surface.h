// Test surfaces: a memory DC over a small 32-bit bitmap, and its pixels as a picture of one
// character per pixel, so that expected and actual drawings can be compared and printed.
#pragma once

#include <afx.h>
#include <map>
#include <string>
#include <vector>

// Whether the tests run on Wine (the Wine build): where Wine and the documentation disagree, the
// tests say both.
inline bool RunningOnWine() {
    HMODULE ntdll = ::GetModuleHandle(u"ntdll.dll");
    return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

class TestSurface {
public:
    TestSurface(int width, int height, COLORREF fill = RGB(255, 255, 255))
        : width_(width), height_(height) {
        dc_ = ::CreateCompatibleDC(nullptr);
        // Compatible with the screen: a new memory DC holds a monochrome bitmap, and a bitmap
        // compatible with it would be monochrome too.
        HDC screen = ::GetDC(nullptr);
        bitmap_ = ::CreateCompatibleBitmap(screen, width, height);
        ::ReleaseDC(nullptr, screen);
        old_ = ::SelectObject(dc_, bitmap_);
        Fill(fill);
    }
    ~TestSurface() {
        ::SelectObject(dc_, old_);
        ::DeleteObject(bitmap_);
        ::DeleteDC(dc_);
    }
    TestSurface(const TestSurface&) = delete;
    TestSurface& operator=(const TestSurface&) = delete;

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    int width() const { return width_; }
    int height() const { return height_; }

    void Fill(COLORREF color) {
        RECT all{0, 0, width_, height_};
        HBRUSH brush = ::CreateSolidBrush(color);
        ::FillRect(dc_, &all, brush);
        ::DeleteObject(brush);
    }

    // The bitmap's own pixels, whatever the DC's clip region.
    std::vector<COLORREF> Pixels() const {
        std::vector<DWORD> bits(static_cast<size_t>(width_) * height_);
        ::GetBitmapBits(bitmap_, static_cast<LONG>(bits.size() * 4), bits.data());
        std::vector<COLORREF> colors;
        for (DWORD p : bits) {
            colors.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
        }
        return colors;
    }
    COLORREF At(int x, int y) const { return Pixels()[static_cast<size_t>(y) * width_ + x]; }

    // One row per line; colours named in the legend by a character, '?' for any other.
    std::vector<std::string> Picture(const std::map<COLORREF, char>& legend) const {
        std::vector<COLORREF> pixels = Pixels();
        std::vector<std::string> rows;
        for (int y = 0; y < height_; ++y) {
            std::string row;
            for (int x = 0; x < width_; ++x) {
                auto it = legend.find(pixels[static_cast<size_t>(y) * width_ + x]);
                row += it == legend.end() ? '?' : it->second;
            }
            rows.push_back(row);
        }
        return rows;
    }

private:
    int width_;
    int height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

// The usual legend of the drawing tests.
inline const std::map<COLORREF, char>& Legend() {
    static const std::map<COLORREF, char> legend = {
        {RGB(255, 255, 255), '.'}, {RGB(0, 0, 0), '#'},   {RGB(255, 0, 0), 'r'},
        {RGB(0, 255, 0), 'g'},     {RGB(0, 0, 255), 'b'},
    };
    return legend;
}

inline std::string Joined(const std::vector<std::string>& rows) {
    std::string s = "\n";
    for (const std::string& r : rows) {
        s += r + "\n";
    }
    return s;
}
