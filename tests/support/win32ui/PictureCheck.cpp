/*
 * Chooses where a window's picture is stored and judges a stored picture by decoding it and
 * counting its colours. CheckWindowPicture returns at the first test that fails, in the order
 * header, pixels, size, colours, so the later tests can rely on a decoded picture.
 */
#include "tests/support/win32ui/PictureCheck.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>

#include <png.h>

#include "tools/windriver/WindowPicture.h"

namespace win32ui {

std::string ShotPath(const std::string& name) {
    const char* folder = std::getenv("TESSALINE_EDITOR_SHOTS");
    std::string dir = folder ? folder : "screenshots/editor";
    windriver::MakeFolders(dir);
    return dir + "/" + name;
}

std::string CheckWindowPicture(const std::string& path, int width, int height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return path + ": not a PNG file (" + image.message + ")";
    }
    // Set between the two read calls so that libpng converts whatever the file holds to three
    // bytes a pixel, which the buffer's size and the counting loop depend on.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
        return path + ": cannot decode it (" + image.message + ")";
    }
    if (static_cast<int>(image.width) != width || static_cast<int>(image.height) != height) {
        return path + ": " + std::to_string(image.width) + "x" + std::to_string(image.height) +
               ", not the window's " + std::to_string(width) + "x" + std::to_string(height);
    }
    std::map<std::uint32_t, size_t> counts;
    for (size_t i = 0; i + 2 < bytes.size(); i += 3) {
        // Packs a pixel into one key, red highest: the bytes 255, 128, 0 become 0xFF8000.
        ++counts[(std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) |
                 bytes[i + 2]];
    }
    size_t nMost = 0;
    for (const auto& [colour, count] : counts) {
        nMost = count > nMost ? count : nMost;
    }
    // Of 1000 pixels, 970 of one colour still pass, since 97000 is not above 97000, and 971 fail.
    size_t nPixels = bytes.size() / 3;
    // A dialog is mostly its face colour, but its frame, text and controls take far more than
    // a few colours and a few per cent of it.
    if (counts.size() < 8 || nMost * 100 > nPixels * 97) {
        return path + ": shows " + std::to_string(counts.size()) + " colours, the most common on " +
               std::to_string(nMost * 100 / (nPixels ? nPixels : 1)) + "% of it: no drawn window";
    }
    return "";
}

} // namespace win32ui
