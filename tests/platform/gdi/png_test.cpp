// PNG files of bitmaps, read back with libpng.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <gdiutil.h>
// libpng as Debian built it, for Linux: the Wine build's _WIN32 would give its functions
// Windows' calling convention.
#pragma push_macro("_WIN32")
#pragma push_macro("__WIN32__")
#undef _WIN32
#undef __WIN32__
#include <png.h>
#pragma pop_macro("__WIN32__")
#pragma pop_macro("_WIN32")

#include "surface.h"
#include "tests/support/TempFolder.h"

namespace {

// Pixels come back row by row from the top, in the order TestSurface::Pixels uses, so the two
// vectors compare directly. A file that cannot be opened gives an empty vector and leaves width
// and height as they were.
std::vector<COLORREF> ReadPng(const std::string& path, int* width, int* height) {
    png_image image{};
    // libpng's simplified reader wants the version set and the rest of the structure zero before
    // it begins.
    image.version = PNG_IMAGE_VERSION;
    std::vector<COLORREF> out;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return out;
    }
    // The format has to be set before PNG_IMAGE_SIZE, which computes the buffer from it: three
    // bytes a pixel, so 3x2 pixels need 18 bytes.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows packed without padding, which lets the loop walk the buffer in
    // steps of three. If decoding fails, the vector stays empty.
    if (png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
        for (size_t i = 0; i + 2 < bytes.size(); i += 3) {
            out.push_back(RGB(bytes[i], bytes[i + 1], bytes[i + 2]));
        }
    }
    *width = static_cast<int>(image.width);
    *height = static_cast<int>(image.height);
    return out;
}

TEST(SaveBitmapAsPng, WritesEveryPixel) {
    TestSurface s(3, 2);
    ::SetPixel(s.dc(), 0, 0, RGB(255, 0, 0));
    ::SetPixel(s.dc(), 2, 0, RGB(0, 0, 255));
    ::SetPixel(s.dc(), 1, 1, RGB(1, 128, 254));
    // The folder starts out empty, which the entry count at the end relies on.
    test_support::TempFolder dir("gdi_png");
    ASSERT_FALSE(dir.Path().empty());
    std::string path = dir / "out.png";
    std::string error;
    ASSERT_TRUE(SaveBitmapAsPng(s.bitmap(), path, &error)) << error;
    int w = 0, h = 0;
    // This call also fills w and h, so it has to come before the two size checks.
    EXPECT_EQ(ReadPng(path, &w, &h), s.Pixels());
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file left beside it";
}

TEST(SaveBitmapAsPng, FailsWithAReasonAndLeavesNoFile) {
    TestSurface s(2, 2);
    std::string error;
    EXPECT_FALSE(SaveBitmapAsPng(s.bitmap(), "/nonexistent-folder/x.png", &error));
    EXPECT_NE(error.find("/nonexistent-folder/"), std::string::npos) << error;
    // The same error string is passed again, so the exact comparison below also shows that the
    // earlier reason was replaced and not added to.
    EXPECT_FALSE(SaveBitmapAsPng(nullptr, "/tmp/never.png", &error));
    EXPECT_EQ(error, "not a bitmap");
    EXPECT_FALSE(std::filesystem::exists("/tmp/never.png"));
}

} // namespace
