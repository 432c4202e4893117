// CFile over POSIX descriptors and CMemFile over a byte vector.
#include "afxfile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "winfile.h"

IMPLEMENT_DYNAMIC(CFile, CObject)
IMPLEMENT_DYNAMIC(CMemFile, CFile)

int CFileException::OsErrorToException(LONG lOsError) {
    switch (lOsError) {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return accessDenied;
    case EBADF:
        return invalidFile;
    case ENOSPC:
        return diskFull;
    case EIO:
        return hardIO;
    case ESPIPE:
    case EINVAL:
        return badSeek;
    default:
        return genericException;
    }
}

namespace {
[[noreturn]] void ThrowErrno(const CString& name) {
    int err = errno;
    AfxThrowFileException(CFileException::OsErrorToException(err), err, name);
}
} // namespace

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) {
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error)) {
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
    }
}

CFile::~CFile() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    if (m_fd >= 0) {
        Close();
    }
    m_strFileName = lpszFileName;
    int flags = O_CLOEXEC;
    switch (nOpenFlags & 3) {
    case modeRead:
        flags |= O_RDONLY;
        break;
    case modeWrite:
        flags |= O_WRONLY;
        break;
    default:
        flags |= O_RDWR;
        break;
    }
    if (nOpenFlags & modeCreate) {
        flags |= O_CREAT;
        if (!(nOpenFlags & modeNoTruncate)) {
            flags |= O_TRUNC;
        }
    }
    std::string path = PosixPathFromWindows(lpszFileName);
    m_fd = ::open(path.c_str(), flags, 0666);
    if (m_fd < 0) {
        int err = errno;
        if (pError != nullptr) {
            pError->m_lOsError = err;
            pError->m_cause = err == ENOENT && !ParentFolderExists(path)
                                  ? static_cast<int>(CFileException::badPath)
                                  : CFileException::OsErrorToException(err);
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    return TRUE;
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
    UINT total = 0;
    auto* out = static_cast<BYTE*>(lpBuf);
    while (total < nCount) {
        ssize_t n = ::read(m_fd, out + total, nCount - total);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            if (errno == EBADF && m_fd >= 0) {
                errno = EACCES; // open without this access: Windows denies it
            }
            ThrowErrno(m_strFileName);
        }
        if (n == 0) {
            break;
        }
        total += static_cast<UINT>(n);
    }
    return total;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
    const auto* in = static_cast<const BYTE*>(lpBuf);
    while (nCount > 0) {
        ssize_t n = ::write(m_fd, in, nCount);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            if (errno == EBADF && m_fd >= 0) {
                errno = EACCES; // open without this access: Windows denies it
            }
            ThrowErrno(m_strFileName);
        }
        in += n;
        nCount -= static_cast<UINT>(n);
    }
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
    int whence = nFrom == begin ? SEEK_SET : (nFrom == current ? SEEK_CUR : SEEK_END);
    off_t r = ::lseek(m_fd, static_cast<off_t>(lOff), whence);
    if (r < 0) {
        ThrowErrno(m_strFileName);
    }
    return static_cast<ULONGLONG>(r);
}

ULONGLONG CFile::GetLength() const {
    struct stat st {};
    if (::fstat(m_fd, &st) != 0) {
        ThrowErrno(m_strFileName);
    }
    return static_cast<ULONGLONG>(st.st_size);
}

ULONGLONG CFile::GetPosition() const {
    off_t r = ::lseek(m_fd, 0, SEEK_CUR);
    if (r < 0) {
        ThrowErrno(m_strFileName);
    }
    return static_cast<ULONGLONG>(r);
}

void CFile::SetLength(ULONGLONG dwNewLen) {
    if (::ftruncate(m_fd, static_cast<off_t>(dwNewLen)) != 0) {
        ThrowErrno(m_strFileName);
    }
}

void CFile::Flush() {
    if (m_fd >= 0 && ::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS) {
        ThrowErrno(m_strFileName);
    }
}

void CFile::Close() {
    if (m_fd >= 0) {
        int r = ::close(m_fd);
        m_fd = -1;
        if (r != 0 && errno != EINTR) {
            ThrowErrno(m_strFileName);
        }
    }
}

void CFile::Abort() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

CString CFile::GetFileName() const {
    int slash = std::max(m_strFileName.ReverseFind(u'\\'), m_strFileName.ReverseFind(u'/'));
    return m_strFileName.Mid(slash + 1);
}

// CMemFile

CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes) {}

// As MFC: a growable memory file ignores what the attached block held.
CMemFile::CMemFile(const BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
    : m_data(nGrowBytes == 0 ? std::vector<BYTE>(lpBuffer, lpBuffer + nBufferSize)
                             : std::vector<BYTE>()),
      m_nGrowBytes(nGrowBytes) {}

UINT CMemFile::Read(void* lpBuf, UINT nCount) {
    size_t n = std::min<size_t>(nCount, m_nPosition < m_data.size() ? m_data.size() - m_nPosition : 0);
    if (n > 0) {
        std::memcpy(lpBuf, m_data.data() + m_nPosition, n);
    }
    m_nPosition += n;
    return static_cast<UINT>(n);
}

void CMemFile::Write(const void* lpBuf, UINT nCount) {
    if (nCount == 0) {
        return;
    }
    size_t end = m_nPosition + nCount;
    if (end > m_data.size()) {
        if (m_nGrowBytes == 0) {
            AfxThrowFileException(CFileException::diskFull);
        }
        m_data.resize(end);
    }
    std::memcpy(m_data.data() + m_nPosition, lpBuf, nCount);
    m_nPosition = end;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom) {
    LONGLONG base = nFrom == begin ? 0
                    : nFrom == current ? static_cast<LONGLONG>(m_nPosition)
                                       : static_cast<LONGLONG>(m_data.size());
    LONGLONG pos = base + lOff;
    if (pos < 0) {
        AfxThrowFileException(CFileException::badSeek);
    }
    m_nPosition = static_cast<size_t>(pos);
    return static_cast<ULONGLONG>(pos);
}

void CMemFile::SetLength(ULONGLONG dwNewLen) {
    m_data.resize(static_cast<size_t>(dwNewLen));
    m_nPosition = std::min(m_nPosition, m_data.size());
}

void CMemFile::Close() {
    m_data.clear();
    m_nPosition = 0;
}
