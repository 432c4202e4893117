// CFile over kernel32's file handles and CMemFile over a byte vector.
#include "afxfile.h"

#include <algorithm>
#include <cstring>
#include <sys/mman.h>
#include <utility>

IMPLEMENT_DYNAMIC(CFile, CObject)
IMPLEMENT_DYNAMIC(CMemFile, CFile)

int CFileException::OsErrorToException(LONG lOsError) {
    // Several system codes share one cause; whoever needs the exact code must read m_lOsError.
    switch (lOsError) {
    case NO_ERROR:
        return none;
    case ERROR_FILE_NOT_FOUND:
        return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
        return badPath;
    case ERROR_TOO_MANY_OPEN_FILES:
        return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
        return accessDenied;
    case ERROR_INVALID_HANDLE:
        return invalidFile;
    case ERROR_SHARING_VIOLATION:
        return sharingViolation;
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
        return diskFull;
    case ERROR_IO_DEVICE:
        return hardIO;
    case ERROR_NEGATIVE_SEEK:
        return badSeek;
    default:
        return genericException;
    }
}

namespace {
[[noreturn]] void ThrowLastError(const CString& name) {
    // Read first, before another call can overwrite the thread's error code.
    DWORD err = GetLastError();
    AfxThrowFileException(CFileException::OsErrorToException(static_cast<LONG>(err)),
                          static_cast<LONG>(err), name);
}
} // namespace

// The only way for a constructor to report a failed Open is to throw. The destructor does not run
// then, and there is no handle left to close.
CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) {
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error)) {
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
    }
}

// Calls CloseHandle directly because Close may throw, which a destructor must not do.
CFile::~CFile() {
    if (m_hFile != INVALID_HANDLE_VALUE) {
        ::CloseHandle(m_hFile);
    }
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    if (m_hFile != INVALID_HANDLE_VALUE) {
        Close();
    }
    m_strFileName = lpszFileName;
    DWORD access = GENERIC_READ;
    // The low two bits select the access; values other than modeRead and modeWrite open for both.
    switch (nOpenFlags & 3) {
    case modeRead:
        break;
    case modeWrite:
        access = GENERIC_WRITE;
        break;
    default:
        access = GENERIC_READ | GENERIC_WRITE;
        break;
    }
    DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
    // The Windows flags name what other openers may still do, so denying writing leaves only
    // FILE_SHARE_READ. Without a share mode both are allowed.
    switch (nOpenFlags & 0x70) {
    case shareExclusive:
        share = 0;
        break;
    case shareDenyWrite:
        share = FILE_SHARE_READ;
        break;
    case shareDenyRead:
        share = FILE_SHARE_WRITE;
        break;
    default:
        break;
    }
    DWORD disposition = OPEN_EXISTING;
    // Without modeCreate the file must exist. With it a missing file is made, and an existing one
    // is emptied unless modeNoTruncate is given.
    if (nOpenFlags & modeCreate) {
        disposition = (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
    }
    m_hFile = ::CreateFile(lpszFileName, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    if (m_hFile == INVALID_HANDLE_VALUE) {
        // Saved before the work on pError, which could change the thread's error code.
        DWORD err = GetLastError();
        if (pError != nullptr) {
            pError->m_lOsError = static_cast<LONG>(err);
            pError->m_cause = CFileException::OsErrorToException(static_cast<LONG>(err));
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    return TRUE;
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
    DWORD done = 0;
    if (nCount > 0 && !::ReadFile(m_hFile, lpBuf, nCount, &done, nullptr)) {
        ThrowLastError(m_strFileName);
    }
    // Fewer bytes than asked for, down to 0, mean the end of the file and are no error.
    return done;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
    DWORD done = 0;
    if (nCount > 0 && !::WriteFile(m_hFile, lpBuf, nCount, &done, nullptr)) {
        ThrowLastError(m_strFileName);
    }
    // The system can report success for a short write; it is treated as a full disk so that no
    // caller takes the data as complete.
    if (done != nCount) {
        AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL, m_strFileName);
    }
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
    LARGE_INTEGER distance{};
    distance.QuadPart = lOff;
    LARGE_INTEGER position{};
    // An origin other than begin and current counts from the end.
    DWORD method = nFrom == begin ? FILE_BEGIN : (nFrom == current ? FILE_CURRENT : FILE_END);
    if (!::SetFilePointerEx(m_hFile, distance, &position, method)) {
        ThrowLastError(m_strFileName);
    }
    return static_cast<ULONGLONG>(position.QuadPart);
}

ULONGLONG CFile::GetLength() const {
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(m_hFile, &size)) {
        ThrowLastError(m_strFileName);
    }
    return static_cast<ULONGLONG>(size.QuadPart);
}

ULONGLONG CFile::GetPosition() const {
    // Moving by zero from the current place changes nothing but reports the position.
    LARGE_INTEGER zero{};
    LARGE_INTEGER position{};
    if (!::SetFilePointerEx(m_hFile, zero, &position, FILE_CURRENT)) {
        ThrowLastError(m_strFileName);
    }
    return static_cast<ULONGLONG>(position.QuadPart);
}

// As MFC does: the file position ends at the new length.
void CFile::SetLength(ULONGLONG dwNewLen) {
    // SetEndOfFile cuts or extends the file at the current position, so the move has to come
    // first.
    Seek(static_cast<LONGLONG>(dwNewLen), begin);
    if (!::SetEndOfFile(m_hFile)) {
        ThrowLastError(m_strFileName);
    }
}

void CFile::Flush() {
    if (m_hFile != INVALID_HANDLE_VALUE && !::FlushFileBuffers(m_hFile)) {
        ThrowLastError(m_strFileName);
    }
}

void CFile::Close() {
    if (m_hFile != INVALID_HANDLE_VALUE) {
        BOOL ok = ::CloseHandle(m_hFile);
        // Forgotten before the throw, so the destructor does not close the same handle again.
        m_hFile = INVALID_HANDLE_VALUE;
        if (!ok) {
            ThrowLastError(m_strFileName);
        }
    }
}

// Unlike Close, this ignores a failure and does not throw, which suits cleaning up after an error.
void CFile::Abort() {
    if (m_hFile != INVALID_HANDLE_VALUE) {
        ::CloseHandle(m_hFile);
        m_hFile = INVALID_HANDLE_VALUE;
    }
}

CString CFile::GetFileName() const {
    // ReverseFind gives -1 for a missing separator, so a bare name starts at 0 and is returned
    // whole. In a\b/c.txt the separators are at 1 and 3, and the name starts at 4.
    int slash = std::max(m_strFileName.ReverseFind(u'\\'), m_strFileName.ReverseFind(u'/'));
    return m_strFileName.Mid(slash + 1);
}

// CMemFile

namespace {
// A large buffer is faulted in 2 MB at a time rather than 4 KB, which is most of the cost of
// a long store's fresh memory. Only the whole huge pages inside the block are advised.
void AskForHugePages(BYTE* p, size_t n) {
    constexpr uintptr_t kHuge = uintptr_t{2} << 20;
    // From 8 MB on, the rounding below always leaves whole huge pages between the two ends.
    if (n < 4 * kHuge) {
        return;
    }
    // The start is rounded up and the end down: a block at 3 MB that is 9 MB long is advised from
    // 4 MB to 12 MB.
    const uintptr_t from = (reinterpret_cast<uintptr_t>(p) + kHuge - 1) & ~(kHuge - 1);
    const uintptr_t to = (reinterpret_cast<uintptr_t>(p) + n) & ~(kHuge - 1);
    ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}
} // namespace

CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes) {}

// As MFC: a growable memory file ignores what the attached block held.
// A block that is only read (the usual case: a record loaded) is never copied.
CMemFile::CMemFile(const BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
    : m_nGrowBytes(nGrowBytes) {
    // The block is borrowed, so the caller must keep it alive until Own copies it or Close drops
    // it.
    if (nGrowBytes == 0 && nBufferSize > 0) {
        m_pShared = lpBuffer;
        m_nShared = nBufferSize;
    }
}

// Turns a borrowed block into a private copy. It must run before m_data is changed; later writes
// do not reach the caller's block.
void CMemFile::Own() const {
    if (m_pShared != nullptr) {
        m_data.assign(m_pShared, m_pShared + m_nShared);
        m_pShared = nullptr;
        m_nShared = 0;
    }
}

UINT CMemFile::Read(void* lpBuf, UINT nCount) {
    const size_t nSize = Size();
    // Seek may have moved past the end, where the subtraction would wrap around. With 10 bytes and
    // position 8 a request for 5 gives 2; at position 12 it gives 0.
    size_t n = std::min<size_t>(nCount, m_nPosition < nSize ? nSize - m_nPosition : 0);
    if (n > 0) {
        std::memcpy(lpBuf, Bytes() + m_nPosition, n);
    }
    m_nPosition += n;
    return static_cast<UINT>(n);
}

void CMemFile::Write(const void* lpBuf, UINT nCount) {
    if (nCount == 0) {
        return;
    }
    Own();
    const auto* pBytes = static_cast<const BYTE*>(lpBuf);
    const size_t end = m_nPosition + nCount;
    // A file that cannot grow may only overwrite. The test comes before any byte is stored, so a
    // refused write leaves contents and position unchanged.
    if (end > m_data.size() && m_nGrowBytes == 0) {
        AfxThrowFileException(CFileException::diskFull);
    }
    // Growing by a large factor keeps a long store linear however small the archive's
    // flushes are, and copies (and first touches) little more than the bytes themselves.
    if (end > m_data.capacity()) {
        // With a capacity of 1000, an end of 1200 reserves 4000; from an empty buffer the first
        // write reserves just what it needs.
        m_data.reserve(std::max(end, 4 * m_data.capacity()));
        // Asked before the new bytes are stored, since the advice helps only pages that have not
        // been touched yet.
        AskForHugePages(m_data.data(), m_data.capacity());
    }
    if (m_nPosition == m_data.size()) {
        m_data.insert(m_data.end(), pBytes, pBytes + nCount); // appending: nothing to clear
    } else {
        // After a seek past the end this also fills the gap with zeros: 5 bytes written at 15 into
        // a file of 10 leave 10 to 14 zero.
        if (end > m_data.size()) {
            m_data.resize(end);
        }
        std::memcpy(m_data.data() + m_nPosition, pBytes, nCount);
    }
    m_nPosition = end;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom) {
    LONGLONG base = nFrom == begin     ? 0
                    : nFrom == current ? static_cast<LONGLONG>(m_nPosition)
                                       : static_cast<LONGLONG>(Size());
    LONGLONG pos = base + lOff;
    if (pos < 0) {
        AfxThrowFileException(CFileException::badSeek);
    }
    // A position past the end is accepted and does not lengthen the file; only a later Write does.
    m_nPosition = static_cast<size_t>(pos);
    return static_cast<ULONGLONG>(pos);
}

void CMemFile::SetLength(ULONGLONG dwNewLen) {
    Own();
    m_data.resize(static_cast<size_t>(dwNewLen));
    // Unlike CFile::SetLength, this moves the position only when the file has become shorter than
    // it.
    m_nPosition = std::min(m_nPosition, m_data.size());
}

std::vector<BYTE> CMemFile::TakeData() {
    Own();
    m_nPosition = 0;
    // The vector is moved out rather than copied, and the file is left empty and usable.
    return std::exchange(m_data, {});
}

void CMemFile::Close() {
    m_pShared = nullptr;
    m_nShared = 0;
    // Clearing keeps the vector's capacity, so a file used again can fill the same memory.
    m_data.clear();
    m_nPosition = 0;
}
