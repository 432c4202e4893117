// The toolbar picture, a small navigation menu: a dark header bar with the three-bar toggle
// above a light list of entries. Stored as .rc files store bitmaps: a BITMAPINFOHEADER and
// bottom-up rows of blue, green, red bytes.
#include <afx.h>
#include <array>
#include <embedres.h>

#include "res/ToolbarBitmap.h"

namespace {

constexpr int kSize = 16;

// Top row first. '.' button face, 'b' menu bar, 'w' toggle bars, 'g' list, 'k' entry texts.
constexpr const char* kPicture[kSize] = {
    "................", //
    ".bbbbbbbbbbbbbb.", //
    ".bwwwwbbbbbbbbb.", //
    ".bbbbbbbbbbbbbb.", //
    ".bwwwwbbbbbbbbb.", //
    ".bbbbbbbbbbbbbb.", //
    ".bwwwwbbbbbbbbb.", //
    ".bbbbbbbbbbbbbb.", //
    ".gggggggggggggg.", //
    ".gkkkkkkkkggggg.", //
    ".gggggggggggggg.", //
    ".gkkkkkkggggggg.", //
    ".gggggggggggggg.", //
    ".gkkkkkkkkkgggg.", //
    ".gggggggggggggg.", //
    "................", //
};

constexpr COLORREF ColorOf(char c) {
    switch (c) {
    case 'b':
        return RGB(0x22, 0x22, 0x22);
    case 'w':
        return RGB(0xFF, 0xFF, 0xFF);
    case 'g':
        return RGB(0xF2, 0xF2, 0xF2);
    case 'k':
        return RGB(0x77, 0x77, 0x77);
    default:
        return RGB(0xC0, 0xC0, 0xC0);
    }
}

constexpr int kStride = kSize * 3; // already a multiple of 4
constexpr int kHeaderSize = 40;
using Dib = std::array<BYTE, kHeaderSize + kStride * kSize>;

constexpr void PutLittleEndian(Dib& dib, int offset, DWORD value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        dib[static_cast<size_t>(offset + i)] = static_cast<BYTE>(value >> (8 * i));
    }
}

constexpr Dib MakeDib() {
    Dib dib{};
    PutLittleEndian(dib, 0, kHeaderSize, 4); // biSize
    PutLittleEndian(dib, 4, kSize, 4);       // biWidth
    PutLittleEndian(dib, 8, kSize, 4);       // biHeight: positive, rows bottom-up
    PutLittleEndian(dib, 12, 1, 2);          // biPlanes
    PutLittleEndian(dib, 14, 24, 2);         // biBitCount
    PutLittleEndian(dib, 20, kStride * kSize, 4);
    for (int row = 0; row < kSize; ++row) {
        const char* line = kPicture[kSize - 1 - row];
        for (int x = 0; x < kSize; ++x) {
            COLORREF c = ColorOf(line[x]);
            size_t at = static_cast<size_t>(kHeaderSize + row * kStride + x * 3);
            dib[at] = GetBValue(c);
            dib[at + 1] = GetGValue(c);
            dib[at + 2] = GetRValue(c);
        }
    }
    return dib;
}

constexpr Dib kToolbarDib = MakeDib();

const AFX_RESOURCE kResources[] = {
    {RT_BITMAP, MAKEINTRESOURCE(IDB_TOOLBAR), kToolbarDib.data(),
     static_cast<DWORD>(kToolbarDib.size())},
};

const AFX_RESOURCE_TABLE kTable(kResources, sizeof kResources / sizeof kResources[0]);

} // namespace
