// Not Win32: writing an 8-bit RGB PNG file (libpng), under a temporary name renamed when complete,
// so that a failed write leaves nothing. Shared by both builds' SaveBitmapAsPng.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// row(y, rgb) fills width * 3 bytes of row y, top row first. False with *pError set on failure.
bool WriteRgbPng(const std::string& path, int width, int height,
                 const std::function<void(int y, std::uint8_t* rgb)>& row, std::string* pError);
