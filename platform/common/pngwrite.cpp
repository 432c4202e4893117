// PNG files written with libpng, under a temporary name renamed when complete.
#include "pngwrite.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <png.h>
#include <unistd.h>
#include <vector>

namespace {

bool WritePng(int width, int height, const std::function<void(int, std::uint8_t*)>& fill,
              FILE* file, std::string* error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        *error = "out of memory";
        return false;
    }
    // Stands before setjmp because libpng reports errors by jumping back there, and a vector built
    // after that point might never be freed. Three bytes per pixel: a width of 100 needs 300.
    std::vector<png_byte> row(static_cast<size_t>(width) * 3);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        *error = "cannot encode the image";
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        // One buffer serves all lines, so fill must set every byte or pixels of the line before
        // show through.
        fill(y, row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool WriteRgbPng(const std::string& path, int width, int height,
                 const std::function<void(int y, std::uint8_t* rgb)>& row, std::string* pError) {
    std::string ignored;
    std::string& error = pError ? *pError : ignored;
    // The process number keeps two programs writing the same path apart, and a name beside the
    // target keeps the rename within one folder.
    std::string temporary = path + ".tmp" + std::to_string(::getpid());
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    bool written = WritePng(width, height, row, file, &error);
    // Closing flushes what is still buffered, so a full disk may show only here. The file is
    // closed after a failed write too, and then the first error text stays.
    if (std::fclose(file) != 0 && written) {
        written = false;
        error = "cannot write " + path + ": " + std::strerror(errno);
    }
    // The rename replaces an existing file in one step, so a reader finds the old picture or the
    // complete new one.
    if (written && std::rename(temporary.c_str(), path.c_str()) != 0) {
        written = false;
        error = "cannot write " + path + ": " + std::strerror(errno);
    }
    if (!written) {
        std::remove(temporary.c_str());
    }
    return written;
}
