// Windows paths on the POSIX file system, and the Win32 file and folder calls.
#include "winfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "unixtext.h"

namespace {

// One value per thread, as on Windows. Successful calls leave it alone, so it is meaningful only
// directly after a failure.
thread_local DWORD t_lastError = 0;

// Stops at one character so that "/" survives: "/a//" becomes "/a" and "///" becomes "/".
std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

// The environment variable is read once, on first use; later changes to it have no effect, while
// SetDriveRoot replaces the value. Unset or empty means the whole file system.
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
    case EISDIR:
        return ERROR_ACCESS_DENIED;
    case ENAMETOOLONG:
        return ERROR_FILENAME_EXCED_RANGE;
    case ELOOP:
        return ERROR_INVALID_NAME;
    case EMFILE:
    case ENFILE:
        return ERROR_TOO_MANY_OPEN_FILES;
    case EBADF:
        return ERROR_INVALID_HANDLE;
    case ENOSPC:
        return ERROR_DISK_FULL;
    case EIO:
        return ERROR_IO_DEVICE;
    case EINVAL:
        return ERROR_INVALID_PARAMETER;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    default:
        return ERROR_GEN_FAILURE;
    }
}

// Reads errno, so nothing that could change it may run between the failed call and this one.
// Returns FALSE so that callers can return it directly.
BOOL Fail() {
    t_lastError = ErrnoToWin32(errno);
    return FALSE;
}

// POSIX says ENOENT both for a missing file and for a missing folder on the way to it.
BOOL FailFor(const std::string& posixPath) {
    // Saved first, because the stat in ParentFolderExists can overwrite errno.
    int err = errno;
    t_lastError =
        err == ENOENT && !ParentFolderExists(posixPath) ? ERROR_PATH_NOT_FOUND : ErrnoToWin32(err);
    return FALSE;
}

// File handles are descriptors, offset so that no valid handle is null or INVALID_HANDLE_VALUE.
HANDLE HandleOfDescriptor(int fd) {
    // Descriptor 0 becomes 4 and descriptor 1 becomes 8. DescriptorOf reverses this and turns both
    // null and INVALID_HANDLE_VALUE into -1, which the system calls refuse with EBADF.
    return reinterpret_cast<HANDLE>(static_cast<INT_PTR>(fd + 1) * 4);
}
int DescriptorOf(HANDLE h) {
    return static_cast<int>(reinterpret_cast<INT_PTR>(h) / 4 - 1);
}

bool IsDriveLetter(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

} // namespace

bool ParentFolderExists(const std::string& posixPath) {
    std::string path = WithoutTrailingSlashes(posixPath);
    size_t slash = path.rfind('/');
    // A name without a slash lies in the current folder. A slash at position 0 is kept, so the
    // parent of "/a" is "/" and not an empty string; the parent of "/a/b" is "/a".
    std::string parent = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    struct stat st {};
    return ::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void SetDriveRoot(const std::string& posixRoot) {
    // Without trailing slashes, so that the root itself maps to "C:\\" however it was written.
    DriveRoot() = posixRoot.empty() ? std::string("/") : WithoutTrailingSlashes(posixRoot);
}

std::string GetDriveRoot() {
    return DriveRoot();
}

// With the root /srv/data, C:\logs\a.txt becomes /srv/data/logs/a.txt. Every drive letter maps to
// the same root, and a path without one only has its backslashes turned. Null gives an empty path.
std::string PosixPathFromWindows(LPCTSTR lpszPath) {
    std::u16string path(lpszPath ? lpszPath : u"");
    std::replace(path.begin(), path.end(), u'\\', u'/');
    if (path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == u':') {
        std::string root = DriveRoot();
        std::string rest = Utf8FromUtf16(std::u16string_view(path).substr(2));
        // Joins root and rest with exactly one slash: one is dropped if both have it and one added
        // if neither does. "C:logs" therefore also starts at the root, as there is no current
        // folder per drive.
        if (!root.empty() && root.back() == '/' && !rest.empty() && rest.front() == '/') {
            rest.erase(0, 1);
        } else if (!root.empty() && root.back() != '/' && (rest.empty() || rest.front() != '/')) {
            root += '/';
        }
        return root + rest;
    }
    return Utf8FromUtf16(path);
}

// The reverse of PosixPathFromWindows for paths under the root. With the root /srv/data,
// /srv/data/logs becomes C:\logs.
std::u16string WindowsPathFromPosix(const std::string& posixPath) {
    auto backslashed = [](std::string_view text) {
        std::u16string p = Utf16FromUtf8(text);
        std::replace(p.begin(), p.end(), u'/', u'\\');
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
        return u"C:" + backslashed(path);
    }
    if (path == root) {
        return u"C:\\";
    }
    // The slash after the root is required, or /srv/database would pass as lying inside /srv/data.
    if (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
        path[root.size()] == '/') {
        return u"C:" + backslashed(path.substr(root.size()));
    }
    // Outside the mapped drive: a rooted path without a drive letter.
    return backslashed(path);
}

BOOL CreateDirectory(LPCTSTR lpPathName, LPSECURITY_ATTRIBUTES) {
    std::string path = PosixPathFromWindows(lpPathName);
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    // Creates the last level only; a missing parent ends as ERROR_PATH_NOT_FOUND through FailFor.
    // The process's umask narrows the mode.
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
        // A folder opens for reading without error, so it is refused here, with EACCES chosen
        // because it maps to ERROR_ACCESS_DENIED. The code is held in err across close, which may
        // change errno.
        int err = S_ISDIR(st.st_mode) ? EACCES : errno;
        ::close(in);
        errno = err;
        return Fail();
    }
    // Truncating the destination when it is the source itself would destroy the data; Windows
    // refuses because the source is open.
    struct stat dstStat {};
    // Device and inode identify the file whatever its name, so links to the source are caught too.
    // With bFailIfExists the test is not needed, since O_EXCL refuses any existing destination.
    if (!bFailIfExists && ::stat(dst.c_str(), &dstStat) == 0 && dstStat.st_dev == st.st_dev &&
        dstStat.st_ino == st.st_ino) {
        ::close(in);
        t_lastError = ERROR_SHARING_VIOLATION;
        return FALSE;
    }
    // O_EXCL makes the check for an existing file and its creation one step, so no other process
    // can create the file in between.
    int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (bFailIfExists ? O_EXCL : 0);
    int out = ::open(dst.c_str(), flags, 0666);
    if (out < 0) {
        int err = errno;
        ::close(in);
        errno = err;
        FailFor(dst);
        if (err == EEXIST) {
            // Set after FailFor, which would otherwise leave the general ERROR_ALREADY_EXISTS.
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
            // Zero is the end of the source, a negative count a read error. Both leave through the
            // same closing code.
            bool ok = n == 0;
            int err = errno;
            ::close(in);
            // Some file systems report a delayed write error only on close, so the copy counts as
            // done only once this succeeds.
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
        // write may take fewer bytes than offered, so the rest of the block is offered again from
        // where it stopped.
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
    // Both names must be on one file system: rename does not copy data, and its EXDEV for a move
    // across file systems ends as ERROR_GEN_FAILURE.
    if (::rename(PosixPathFromWindows(lpExistingFileName).c_str(),
                 PosixPathFromWindows(lpNewFileName).c_str()) != 0) {
        return Fail();
    }
    return TRUE;
}

DWORD GetFileAttributes(LPCTSTR lpFileName) {
    struct stat st {};
    std::string path = PosixPathFromWindows(lpFileName);
    // stat follows symbolic links, so a link to a folder reports as a folder and a dangling link
    // as not found.
    if (::stat(path.c_str(), &st) != 0) {
        FailFor(path);
        return INVALID_FILE_ATTRIBUTES;
    }
    return S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
}

DWORD GetLastError() {
    return t_lastError;
}
void SetLastError(DWORD dwErrCode) {
    t_lastError = dwErrCode;
}

HANDLE CreateFileW(LPCWSTR lpFileName, DWORD dwDesiredAccess, DWORD, LPSECURITY_ATTRIBUTES,
                   DWORD dwCreationDisposition, DWORD, HANDLE) {
    int flags = O_CLOEXEC;
    bool read = (dwDesiredAccess & GENERIC_READ) != 0;
    bool write = (dwDesiredAccess & GENERIC_WRITE) != 0;
    // If neither access is asked for, the file is opened for reading, since POSIX has no open mode
    // without access that would serve here.
    flags |= read && write ? O_RDWR : (write ? O_WRONLY : O_RDONLY);
    switch (dwCreationDisposition) {
    case CREATE_NEW:
        flags |= O_CREAT | O_EXCL;
        break;
    case CREATE_ALWAYS:
        flags |= O_CREAT | O_TRUNC;
        break;
    case OPEN_EXISTING:
        break;
    case OPEN_ALWAYS:
        flags |= O_CREAT;
        break;
    case TRUNCATE_EXISTING:
        flags |= O_TRUNC;
        break;
    default:
        // An unknown disposition is refused before the file system is touched.
        t_lastError = ERROR_INVALID_PARAMETER;
        return INVALID_HANDLE_VALUE;
    }
    std::string path = PosixPathFromWindows(lpFileName);
    int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) {
        // Kept because FailFor may change errno, and the EEXIST case below needs the original
        // value.
        int err = errno;
        FailFor(path);
        if (err == EEXIST) {
            t_lastError = ERROR_FILE_EXISTS;
        }
        return INVALID_HANDLE_VALUE;
    }
    struct stat st {};
    // open with O_RDONLY succeeds on a folder, so the type has to be checked on the descriptor
    // afterwards.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        t_lastError = ERROR_ACCESS_DENIED; // a folder is no file to Windows
        return INVALID_HANDLE_VALUE;
    }
    return HandleOfDescriptor(fd);
}

namespace {

// read() or write() until all is moved, the end is reached or an error comes.
template <typename Byte, typename Transfer>
BOOL TransferAll(HANDLE hFile, Byte* data, DWORD count, DWORD* pDone, Transfer transfer) {
    DWORD total = 0;
    BOOL ok = TRUE;
    while (total < count) {
        // A single read or write may move only part of the data, so each round continues after the
        // bytes already moved. A signal before any transfer just repeats the round.
        ssize_t n = transfer(DescriptorOf(hFile), data + total, count - total);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            // A descriptor opened without this access: Windows denies the access.
            t_lastError = errno == EBADF && hFile != INVALID_HANDLE_VALUE && hFile != nullptr
                              ? ERROR_ACCESS_DENIED
                              : ErrnoToWin32(errno);
            ok = FALSE;
            break;
        }
        // End of file is a success with a short count: reading 100 bytes where 30 remain returns
        // TRUE and reports 30, and the next read reports 0.
        if (n == 0) {
            break;
        }
        total += static_cast<DWORD>(n);
    }
    // Stored on failure too, so the caller learns how much was moved before the error.
    if (pDone != nullptr) {
        *pDone = total;
    }
    return ok;
}

} // namespace

BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead, DWORD* lpNumberOfBytesRead,
              LPOVERLAPPED) {
    return TransferAll(hFile, static_cast<char*>(lpBuffer), nNumberOfBytesToRead,
                       lpNumberOfBytesRead,
                       [](int fd, char* p, size_t n) { return ::read(fd, p, n); });
}

BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite,
               DWORD* lpNumberOfBytesWritten, LPOVERLAPPED) {
    return TransferAll(hFile, static_cast<const char*>(lpBuffer), nNumberOfBytesToWrite,
                       lpNumberOfBytesWritten,
                       [](int fd, const char* p, size_t n) { return ::write(fd, p, n); });
}

BOOL SetFilePointerEx(HANDLE hFile, LARGE_INTEGER liDistanceToMove, PLARGE_INTEGER lpNewFilePointer,
                      DWORD dwMoveMethod) {
    // Anything other than FILE_BEGIN or FILE_CURRENT counts from the end of the file.
    int whence = dwMoveMethod == FILE_BEGIN ? SEEK_SET
                                            : (dwMoveMethod == FILE_CURRENT ? SEEK_CUR : SEEK_END);
    // Asks for the position without moving. This also sorts out bad handles and objects that
    // cannot seek, such as pipes, before the real move.
    off_t here = ::lseek(DescriptorOf(hFile), 0, SEEK_CUR);
    if (here < 0) {
        return Fail();
    }
    off_t r = ::lseek(DescriptorOf(hFile), static_cast<off_t>(liDistanceToMove.QuadPart), whence);
    if (r < 0) {
        // As the handle has proved seekable, EINVAL here points to a target before the start, such
        // as moving -20 from position 10. errno is read before the next lseek can change it.
        t_lastError = errno == EINVAL ? ERROR_NEGATIVE_SEEK : ErrnoToWin32(errno);
        ::lseek(DescriptorOf(hFile), here, SEEK_SET);
        return FALSE;
    }
    if (lpNewFilePointer != nullptr) {
        lpNewFilePointer->QuadPart = r;
    }
    return TRUE;
}

BOOL GetFileSizeEx(HANDLE hFile, PLARGE_INTEGER lpFileSize) {
    struct stat st {};
    // Takes the size from the file's metadata, so the file position does not move.
    if (::fstat(DescriptorOf(hFile), &st) != 0) {
        return Fail();
    }
    lpFileSize->QuadPart = st.st_size;
    return TRUE;
}

BOOL SetEndOfFile(HANDLE hFile) {
    int fd = DescriptorOf(hFile);
    off_t here = ::lseek(fd, 0, SEEK_CUR);
    // Cuts or extends the file to the current position, so callers seek first. An extended part
    // reads as zeros, and the position itself stays where it is.
    if (here < 0 || ::ftruncate(fd, here) != 0) {
        return Fail();
    }
    return TRUE;
}

BOOL FlushFileBuffers(HANDLE hFile) {
    // fsync gives EINVAL or EROFS for objects that do not support syncing; with nothing to flush
    // there, these count as success.
    if (::fsync(DescriptorOf(hFile)) != 0 && errno != EINVAL && errno != EROFS) {
        return Fail();
    }
    return TRUE;
}

BOOL CloseHandle(HANDLE hObject) {
    if (hObject == nullptr || hObject == INVALID_HANDLE_VALUE) {
        t_lastError = ERROR_INVALID_HANDLE;
        return FALSE;
    }
    // On Linux the descriptor is already released when close reports EINTR. Calling it again could
    // close a descriptor that another thread has just been given, so this counts as closed.
    if (::close(DescriptorOf(hObject)) != 0 && errno != EINTR) {
        return Fail();
    }
    return TRUE;
}
