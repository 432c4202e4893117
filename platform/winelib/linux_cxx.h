// Included first in every C++ source of the Wine build. The C++ library is Debian's, built for
// Linux, but winegcc defines _WIN32, which would give std::filesystem::path the Windows layout
// (wchar_t, '\\') that the library does not have. Its header is read here without that macro.
#pragma once

#pragma push_macro("_WIN32")
#undef _WIN32
#include <filesystem>
#pragma pop_macro("_WIN32")
