// Windows paths on the POSIX file system, and the Win32 file and folder calls.
#include "winfile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "afxfile.h"

namespace {

thread_local DWORD t_lastError = 0;

std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

std::string& DriveRoot() {
    static std::string root = [] {
        const char* env = std::getenv("TESSALINE_DRIVE_ROOT");
        return WithoutTrailingSlashes(env && *env ? env : "/");
    }();
    return root;
}

DWORD ErrnoToWin32(int err) {
    switch (err) {
    case 0:
        return ERROR_SUCCESS;
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EEXIST:
        return ERROR_ALREADY_EXISTS;
    case EACCES:
    case EPERM:
    case EROFS:
        return ERROR_ACCESS_DENIED;
    default:
        return 31; // ERROR_GEN_FAILURE
    }
}

BOOL Fail() {
    t_lastError = ErrnoToWin32(errno);
    return FALSE;
}

// POSIX says ENOENT both for a missing file and for a missing folder on the way to it.
BOOL FailFor(const std::string& posixPath) {
    int err = errno;
    t_lastError = err == ENOENT && !ParentFolderExists(posixPath) ? ERROR_PATH_NOT_FOUND
                                                                  : ErrnoToWin32(err);
    return FALSE;
}

bool IsDriveLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

} // namespace

bool ParentFolderExists(const std::string& posixPath) {
    std::string path = WithoutTrailingSlashes(posixPath);
    size_t slash = path.rfind('/');
    std::string parent = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    struct stat st {};
    return ::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void SetDriveRoot(const std::string& posixRoot) {
    // Without trailing slashes, so that the root itself maps to "C:\\" however it was written.
    DriveRoot() = posixRoot.empty() ? std::string("/") : WithoutTrailingSlashes(posixRoot);
}

std::string GetDriveRoot() { return DriveRoot(); }

std::string PosixPathFromWindows(LPCTSTR lpszPath) {
    CString path(lpszPath);
    path.Replace(u'\\', u'/');
    if (path.GetLength() >= 2 && IsDriveLetter(path[0]) && path[1] == u':') {
        std::string root = DriveRoot();
        std::string rest = Utf8FromCString(path.Mid(2));
        if (!root.empty() && root.back() == '/' && !rest.empty() && rest.front() == '/') {
            rest.erase(0, 1);
        } else if (!root.empty() && root.back() != '/' && (rest.empty() || rest.front() != '/')) {
            root += '/';
        }
        return root + rest;
    }
    return Utf8FromCString(path);
}

CString WindowsPathFromPosix(const std::string& posixPath) {
    auto backslashed = [](std::string_view text) {
        CString p = CStringFromUtf8(text);
        p.Replace(u'/', u'\\');
        return p;
    };
    if (posixPath.empty() || posixPath.front() != '/') {
        return backslashed(posixPath); // relative paths stay relative
    }
    std::string root = DriveRoot();
    while (root.size() > 1 && root.back() == '/') {
        root.pop_back();
    }
    std::string_view path(posixPath);
    if (root == "/") {
        return CString(u"C:") + backslashed(path);
    }
    if (path == root) {
        return CString(u"C:\\");
    }
    if (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
        path[root.size()] == '/') {
        return CString(u"C:") + backslashed(path.substr(root.size()));
    }
    // Outside the mapped drive: a rooted path without a drive letter.
    return backslashed(path);
}

BOOL CreateDirectory(LPCTSTR lpPathName, LPSECURITY_ATTRIBUTES) {
    std::string path = PosixPathFromWindows(lpPathName);
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    if (::mkdir(path.c_str(), 0777) != 0) {
        return FailFor(path);
    }
    return TRUE;
}

BOOL CopyFile(LPCTSTR lpExistingFileName, LPCTSTR lpNewFileName, BOOL bFailIfExists) {
    std::string src = PosixPathFromWindows(lpExistingFileName);
    std::string dst = PosixPathFromWindows(lpNewFileName);
    int in = ::open(src.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        return FailFor(src);
    }
    struct stat st {};
    if (::fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
        int err = S_ISDIR(st.st_mode) ? EACCES : errno;
        ::close(in);
        errno = err;
        return Fail();
    }
    // Truncating the destination when it is the source itself would destroy the data; Windows
    // refuses because the source is open.
    struct stat dstStat {};
    if (!bFailIfExists && ::stat(dst.c_str(), &dstStat) == 0 && dstStat.st_dev == st.st_dev &&
        dstStat.st_ino == st.st_ino) {
        ::close(in);
        t_lastError = ERROR_SHARING_VIOLATION;
        return FALSE;
    }
    int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (bFailIfExists ? O_EXCL : 0);
    int out = ::open(dst.c_str(), flags, 0666);
    if (out < 0) {
        int err = errno;
        ::close(in);
        errno = err;
        FailFor(dst);
        if (err == EEXIST) {
            t_lastError = ERROR_FILE_EXISTS; // what CopyFile reports for bFailIfExists
        }
        return FALSE;
    }
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            bool ok = n == 0;
            int err = errno;
            ::close(in);
            if (::close(out) != 0) {
                ok = false;
                err = errno;
            }
            if (!ok) {
                errno = err;
                return Fail();
            }
            return TRUE;
        }
        for (ssize_t done = 0; done < n;) {
            ssize_t w = ::write(out, buf + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR) {
                continue;
            }
            if (w < 0) {
                int err = errno;
                ::close(in);
                ::close(out);
                errno = err;
                return Fail();
            }
            done += w;
        }
    }
}

BOOL DeleteFile(LPCTSTR lpFileName) {
    std::string path = PosixPathFromWindows(lpFileName);
    if (::unlink(path.c_str()) != 0) {
        return FailFor(path);
    }
    return TRUE;
}

BOOL MoveFileEx(LPCTSTR lpExistingFileName, LPCTSTR lpNewFileName, DWORD) {
    if (::rename(PosixPathFromWindows(lpExistingFileName).c_str(),
                 PosixPathFromWindows(lpNewFileName).c_str()) != 0) {
        return Fail();
    }
    return TRUE;
}

DWORD GetFileAttributes(LPCTSTR lpFileName) {
    struct stat st {};
    std::string path = PosixPathFromWindows(lpFileName);
    if (::stat(path.c_str(), &st) != 0) {
        FailFor(path);
        return INVALID_FILE_ATTRIBUTES;
    }
    return S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
}

DWORD GetLastError() { return t_lastError; }
void SetLastError(DWORD dwErrCode) { t_lastError = dwErrCode; }

void _wsplitpath(LPCTSTR path, LPTSTR drive, LPTSTR dir, LPTSTR fname, LPTSTR ext) {
    CString p(path);
    int start = 0;
    CString d;
    if (p.GetLength() >= 2 && p[1] == u':') {
        d = p.Left(2);
        start = 2;
    }
    int lastSep = -1;
    for (int i = start; i < p.GetLength(); ++i) {
        if (p[i] == u'\\' || p[i] == u'/') {
            lastSep = i;
        }
    }
    CString folder = lastSep >= 0 ? p.Mid(start, lastSep + 1 - start) : CString();
    CString name = p.Mid(lastSep >= 0 ? lastSep + 1 : start);
    int dot = name.ReverseFind(u'.');
    CString e = dot >= 0 ? name.Mid(dot) : CString();
    CString f = dot >= 0 ? name.Left(dot) : name;
    auto copy = [](LPTSTR out, const CString& s, int max) {
        if (out == nullptr) {
            return;
        }
        int n = s.GetLength() < max ? s.GetLength() : max - 1;
        for (int i = 0; i < n; ++i) {
            out[i] = s[i];
        }
        out[n] = 0;
    };
    copy(drive, d, _MAX_DRIVE);
    copy(dir, folder, _MAX_DIR);
    copy(fname, f, _MAX_FNAME);
    copy(ext, e, _MAX_EXT);
}
