// Not Win32: the stand-in's own UTF-8 and UTF-16 conversions, for file names and text at the POSIX
// edge. Invalid UTF-8 (overlong forms, surrogates, past U+10FFFF, cut sequences) and lone
// surrogates become U+FFFD.
#pragma once

#include <string>
#include <string_view>

std::u16string Utf16FromUtf8(std::string_view utf8);
std::string Utf8FromUtf16(std::u16string_view text);
