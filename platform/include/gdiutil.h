// Not Win32: what the layer offers beside GDI itself, for the host program and for tests.
// SaveBitmapAsPng exists in both builds; the rest belongs to the native stand-in.
#pragma once

#include <string>

#include <windows.h>

// Writes a bitmap (as GetObject describes it) as an 8-bit RGB PNG file. The file appears only
// when complete: it is written under a temporary name and renamed. False when the bitmap is not
// valid or the file cannot be written; *pError (when given) then says why.
bool SaveBitmapAsPng(HBITMAP hBitmap, const std::string& path, std::string* pError = nullptr);

// How many times a font file has been read from disk in this process. Each face file is read
// once and kept, so this stops growing once every face in use has been seen.
long GetFontFileReadCount();

// The file the font mapper chose for the font selected into the DC ("" when there is none).
std::string GetTextFaceFile(HDC hdc);
