// Windows and POSIX paths in the Wine build: Wine's own mapping (its drives, Z: for "/").
#include "winfile.h"

#include <string>
#include <sys/stat.h>

namespace {

// Wine's answers live on the process heap.
template <typename Char> std::basic_string<Char> TakeHeapString(Char* text) {
    if (text == nullptr) {
        return {};
    }
    // The text is copied before its heap block is released; this function takes over ownership of
    // the block.
    std::basic_string<Char> copy(text);
    ::HeapFree(::GetProcessHeap(), 0, text);
    return copy;
}

} // namespace

std::string PosixPathFromWindows(LPCTSTR lpszPath) {
    if (lpszPath == nullptr || *lpszPath == 0) {
        return {};
    }
    // An empty result means either no input or no answer from Wine.
    return TakeHeapString(wine_get_unix_file_name(lpszPath));
}

std::u16string WindowsPathFromPosix(const std::string& posixPath) {
    if (posixPath.empty()) {
        return {};
    }
    return TakeHeapString(wine_get_dos_file_name(posixPath.c_str()));
}

bool ParentFolderExists(const std::string& posixPath) {
    std::string path = posixPath;
    // Trailing slashes go first, so "/a/b/" gives the parent "/a" and not "/a/b". A lone "/" is
    // kept.
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    size_t slash = path.rfind('/');
    // "file" gives ".", "/file" gives "/", and "/a/file" gives "/a".
    std::string parent = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    struct stat st {};
    return ::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string GetLastLoadError() {
    // Read before anything else, since later API calls can replace the thread's last error.
    DWORD error = ::GetLastError();
    WCHAR text[512] = {};
    DWORD n = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                               error, 0, text, 512, nullptr);
    while (n > 0 && (text[n - 1] == u'\n' || text[n - 1] == u'\r' || text[n - 1] == u'.')) {
        text[--n] = 0;
    }
    // One UTF-16 unit needs at most three UTF-8 bytes, and a surrogate pair four for its two
    // units. With no message text, n is 0, the conversion yields nothing and the result falls back
    // to the form "error 126".
    std::string utf8(static_cast<size_t>(n) * 3 + 1, '\0');
    int bytes = ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(n), utf8.data(),
                                      static_cast<int>(utf8.size()), nullptr, nullptr);
    utf8.resize(static_cast<size_t>(bytes > 0 ? bytes : 0));
    return utf8.empty() ? "error " + std::to_string(error) : utf8;
}
