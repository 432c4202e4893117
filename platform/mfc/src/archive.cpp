// CArchive: buffered reading and writing in MFC's byte format.
#include "afxarch.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {
// Windows-1252 for 0x80..0x9F; every other byte maps to the same code point (Latin-1).
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Long strings are read in slices so that a damaged length cannot make us reserve memory for
// characters that are not there.
constexpr size_t kReadSlice = 1 << 16;
} // namespace

// A requested size below 128, zero and negative ones included, becomes 128 bytes. The file is used
// through the pointer as given; neither Close nor the destructor closes it.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void*)
    : m_pFile(pFile), m_nMode(nMode), m_buffer(static_cast<size_t>(std::max(nBufSize, 128))) {}

CArchive::~CArchive() {
    // As Close: a storing archive writes what is pending, a loading one hands back its read-ahead.
    if (!m_bClosed && !(m_nMode & bNoFlushOnDelete)) {
        // An exception that left a destructor would end the program, so a failed flush is dropped
        // here. Code that must learn of a failed write calls Close first.
        try {
            Flush();
        } catch (CException* e) {
            // MFC exceptions are thrown as pointers, and the catcher that keeps one releases it
            // through Delete.
            e->Delete();
        }
    }
}

void CArchive::ThrowEnd() const {
    AfxThrowArchiveException(CArchiveException::endOfFile,
                             m_pFile ? static_cast<LPCTSTR>(m_pFile->GetFilePath()) : nullptr);
}

// On return at least nBytesNeeded unread bytes lie in one piece at m_nBufPos, which is what lets
// the extraction operators index the buffer directly. Throws if the file ends first.
void CArchive::FillBuffer(UINT nBytesNeeded) {
    if (!IsLoading()) {
        AfxThrowArchiveException(CArchiveException::writeOnly);
    }
    size_t have = m_nBufEnd - m_nBufPos;
    if (have >= nBytesNeeded) {
        return;
    }
    // The unread tail moves to the front to make room. With position 4094, end 4096 and 4 bytes
    // needed, have is 2: both bytes move to offset 0 and the end becomes 2. The ranges may
    // overlap, hence memmove.
    if (m_nBufPos > 0) {
        std::memmove(m_buffer.data(), m_buffer.data() + m_nBufPos, have);
        m_nBufPos = 0;
        m_nBufEnd = have;
    }
    if (m_buffer.size() < nBytesNeeded) {
        // Growing may move the storage, so callers take pointers into m_buffer only after this
        // method returns.
        m_buffer.resize(nBytesNeeded);
    }
    while (m_nBufEnd < nBytesNeeded) {
        // Asks for all the free room, not just the shortfall, so that later small reads are served
        // from memory. A short read is no error; the loop asks again until enough has arrived.
        UINT n = m_pFile->Read(m_buffer.data() + m_nBufEnd,
                               static_cast<UINT>(m_buffer.size() - m_nBufEnd));
        if (n == 0) {
            ThrowEnd();
        }
        m_nBufEnd += n;
    }
}

// For callers that cannot use a partial result: a short count from Read becomes an end-of-file
// exception.
void CArchive::ReadExact(void* lpBuf, UINT n) {
    if (Read(lpBuf, n) != n) {
        ThrowEnd();
    }
}

// Copies through the buffer and returns the number of bytes delivered, which is below nMax only
// when the file has run out. Unlike FillBuffer it does not throw at the end of the file.
UINT CArchive::Read(void* lpBuf, UINT nMax) {
    if (!IsLoading()) {
        AfxThrowArchiveException(CArchiveException::writeOnly);
    }
    auto* out = static_cast<BYTE*>(lpBuf);
    UINT done = 0;
    while (done < nMax) {
        // The buffer is refilled only once it is fully used up, so nothing has to be moved and
        // both offsets can restart at zero.
        if (m_nBufPos == m_nBufEnd) {
            m_nBufPos = m_nBufEnd = 0;
            UINT n = m_pFile->Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
            if (n == 0) {
                break;
            }
            m_nBufEnd = n;
        }
        size_t take = std::min<size_t>(nMax - done, m_nBufEnd - m_nBufPos);
        std::memcpy(out + done, m_buffer.data() + m_nBufPos, take);
        m_nBufPos += take;
        done += static_cast<UINT>(take);
    }
    return done;
}

// Collects bytes in the buffer and flushes when it is full and more are to come. With 100 bytes
// pending in a 128-byte buffer, writing 50 copies 28, flushes 128 and leaves 22 pending.
void CArchive::WriteThroughFile(const void* lpBuf, UINT nMax) {
    if (!IsStoring()) {
        AfxThrowArchiveException(CArchiveException::readOnly);
    }
    const auto* in = static_cast<const BYTE*>(lpBuf);
    while (nMax > 0) {
        if (m_nBufPos == m_buffer.size()) {
            Flush();
        }
        size_t take = std::min<size_t>(nMax, m_buffer.size() - m_nBufPos);
        std::memcpy(m_buffer.data() + m_nBufPos, in, take);
        m_nBufPos += take;
        in += take;
        nMax -= static_cast<UINT>(take);
    }
}

void CArchive::Flush() {
    if (IsLoading()) {
        // Seek back over the bytes read ahead, so the file stands right after the consumed data
        // and another archive on it continues there.
        if (m_nBufEnd > m_nBufPos) {
            // The count is made signed before it is negated, since the offsets are unsigned. With
            // end 4096 and position 100 the file moves back by 3996 bytes.
            m_pFile->Seek(-static_cast<LONGLONG>(m_nBufEnd - m_nBufPos), CFile::current);
        }
        m_nBufPos = m_nBufEnd = 0;
    } else if (m_nBufPos > 0) {
        m_pFile->Write(m_buffer.data(), static_cast<UINT>(m_nBufPos));
        // Reset only after the write has returned: if it throws, the bytes stay pending.
        m_nBufPos = 0;
    }
}

// The closed mark is set after the flush, so when the flush throws, the archive still counts as
// open and the destructor tries once more.
void CArchive::Close() {
    Flush();
    m_bClosed = true;
}

// Marks the archive closed without flushing: pending output is dropped, and when loading the file
// stays where the read-ahead left it.
void CArchive::Abort() {
    m_bClosed = true;
}

// Unread buffered bytes plus what the file still holds: 50 in the buffer, length 1000 and position
// 600 give 450. If the file cannot tell its length or position, only the buffered part is counted.
ULONGLONG CArchive::GetBytesLeft() const {
    ULONGLONG left = m_nBufEnd - m_nBufPos;
    if (!IsLoading() || m_pFile == nullptr) {
        return 0;
    }
    try {
        const ULONGLONG length = m_pFile->GetLength();
        const ULONGLONG position = m_pFile->GetPosition();
        // A position beyond the end would wrap the unsigned difference to a huge number, so it
        // counts as nothing left.
        left += length > position ? length - position : 0;
    } catch (CException* e) {
        e->Delete();
    }
    return left;
}

// Inverse of WriteCount: the word 0xFFFF is no count but says that a double word follows.
DWORD_PTR CArchive::ReadCount() {
    WORD w;
    *this >> w;
    if (w != 0xFFFF) {
        return w;
    }
    DWORD dw;
    *this >> dw;
    return dw;
}

void CArchive::WriteCount(DWORD_PTR dwCount) {
    // 0xFFFF itself must take the long form, as it is the escape value. 65534 is written as FE FF,
    // 65535 as FF FF FF FF 00 00.
    if (dwCount < 0xFFFF) {
        *this << static_cast<WORD>(dwCount);
    } else {
        *this << static_cast<WORD>(0xFFFF);
        *this << static_cast<DWORD>(dwCount);
    }
}

CArchive& CArchive::operator<<(BYTE by) {
    Write(&by, 1);
    return *this;
}

// Bytes are split off by shifts, low byte first, so the format is the same on any host: 0x1234
// becomes 34 12.
CArchive& CArchive::operator<<(WORD w) {
    BYTE b[2] = {static_cast<BYTE>(w), static_cast<BYTE>(w >> 8)};
    Write(b, 2);
    return *this;
}

CArchive& CArchive::operator<<(DWORD dw) {
    BYTE b[4] = {static_cast<BYTE>(dw), static_cast<BYTE>(dw >> 8), static_cast<BYTE>(dw >> 16),
                 static_cast<BYTE>(dw >> 24)};
    Write(b, 4);
    return *this;
}

// The low half goes first; the matching extraction operator reads lo before hi.
CArchive& CArchive::operator<<(ULONGLONG dwdw) {
    *this << static_cast<DWORD>(dwdw);
    return *this << static_cast<DWORD>(dwdw >> 32);
}

CArchive& CArchive::operator>>(BYTE& by) {
    FillBuffer(1);
    by = m_buffer[m_nBufPos++];
    return *this;
}

CArchive& CArchive::operator>>(WORD& w) {
    FillBuffer(2);
    const BYTE* b = m_buffer.data() + m_nBufPos;
    w = static_cast<WORD>(b[0] | (b[1] << 8));
    m_nBufPos += 2;
    return *this;
}

// Goes through the unsigned read and reinterprets the bits, so FF FF comes back as -1.
CArchive& CArchive::operator>>(short& s) {
    WORD w;
    *this >> w;
    s = static_cast<short>(w);
    return *this;
}

CArchive& CArchive::operator>>(DWORD& dw) {
    FillBuffer(4);
    const BYTE* b = m_buffer.data() + m_nBufPos;
    // Each byte is widened to DWORD before the shift; as a plain int, a top byte of 0x80 or more
    // would be shifted into the sign bit.
    dw = static_cast<DWORD>(b[0]) | (static_cast<DWORD>(b[1]) << 8) |
         (static_cast<DWORD>(b[2]) << 16) | (static_cast<DWORD>(b[3]) << 24);
    m_nBufPos += 4;
    return *this;
}

CArchive& CArchive::operator>>(int& i) {
    DWORD dw;
    *this >> dw;
    i = static_cast<int>(dw);
    return *this;
}

CArchive& CArchive::operator>>(ULONGLONG& dwdw) {
    DWORD lo;
    DWORD hi;
    *this >> lo >> hi;
    dwdw = (static_cast<ULONGLONG>(hi) << 32) | lo;
    return *this;
}

CArchive& CArchive::operator>>(LONGLONG& dwdw) {
    ULONGLONG v;
    *this >> v;
    dwdw = static_cast<LONGLONG>(v);
    return *this;
}

// Each byte yields exactly one character, so the string can be sized up front. Only 0x80 to 0x9F
// go through the table; 0xE9, for example, stays 0x00E9.
CString CArchive::DecodeAnsi(const BYTE* pch, size_t n) {
    CString out;
    LPTSTR p = out.GetBufferSetLength(static_cast<int>(n));
    for (size_t i = 0; i < n; ++i) {
        BYTE b = pch[i];
        p[i] = (b >= 0x80 && b <= 0x9F) ? kCp1252High[b - 0x80] : static_cast<char16_t>(b);
    }
    return out;
}

CArchive& operator<<(CArchive& ar, const CString& str) {
    // Always the UTF-16 form: marker FF FE FF, then the length in one of three sizes. The
    // header goes in one write: a store writes millions of short strings.
    const DWORD n = static_cast<DWORD>(str.GetLength());
    // Ten bytes is the longest header: three for the marker, then one, two and four for the
    // length.
    BYTE head[10] = {0xFF, 0xFE, 0xFF};
    UINT nHead = 3;
    auto put = [&](DWORD v, int nBytes) {
        for (int k = 0; k < nBytes; ++k) {
            head[nHead++] = static_cast<BYTE>(v >> (8 * k));
        }
    };
    // Each limit leaves out the values that have a meaning of their own: the byte 0xFF, and the
    // words 0xFFFE and 0xFFFF. Length 2 is stored as 02, length 300 as FF 2C 01.
    if (n < 0xFF) {
        put(n, 1);
    } else if (n < 0xFFFE) {
        put(0xFF, 1);
        put(n, 2);
    } else {
        put(0xFF, 1);
        put(0xFFFF, 2);
        put(n, 4);
    }
    ar.Write(head, nHead);
    const TCHAR* p = str.GetString();
    if constexpr (std::endian::native == std::endian::little) {
        // On a little-endian host the characters already lie in memory as the format wants them.
        ar.Write(p, 2 * n);
    } else {
        BYTE chunk[512];
        for (DWORD i = 0; i < n;) {
            const DWORD nTake = std::min<DWORD>(n - i, sizeof chunk / 2);
            for (DWORD k = 0; k < nTake; ++k, ++i) {
                chunk[2 * k] = static_cast<BYTE>(p[i]);
                chunk[2 * k + 1] = static_cast<BYTE>(p[i] >> 8);
            }
            ar.Write(chunk, 2 * nTake);
        }
    }
    return ar;
}

CArchive& operator>>(CArchive& ar, CString& str) {
    // What the module writes for every short text: FF FE FF, a length byte below FF, and the
    // characters. When all of it is in the read-ahead it is taken from there in one step.
    if (ar.IsLoading() && ar.m_nBufEnd - ar.m_nBufPos >= 4) {
        // Reading b[3] relies on the check for four buffered bytes. Nothing is consumed until the
        // whole string is known to be there, so the slower path below can start again at the first
        // byte.
        const BYTE* b = ar.m_buffer.data() + ar.m_nBufPos;
        const size_t total = 2 * static_cast<size_t>(b[3]);
        if (b[0] == 0xFF && b[1] == 0xFE && b[2] == 0xFF && b[3] < 0xFF &&
            ar.m_nBufEnd - ar.m_nBufPos - 4 >= total) {
            LPTSTR p = str.GetBufferSetLength(b[3]);
            if constexpr (std::endian::native == std::endian::little) {
                std::memcpy(p, b + 4, total);
            } else {
                for (size_t i = 0; i < b[3]; ++i) {
                    p[i] = static_cast<char16_t>(b[4 + 2 * i] | (b[5 + 2 * i] << 8));
                }
            }
            ar.m_nBufPos += 4 + total;
            return ar;
        }
    }
    // The length reading of MFC: a byte, then a word, where the word 0xFFFE announces UTF-16
    // text whose length follows in the same byte/word/dword steps.
    size_t charSize = 1;
    DWORD length;
    BYTE bLen;
    // The marker FF FE FF fits this scheme: the byte FF asks for a word, and FE FF read low byte
    // first is 0xFFFE.
    ar >> bLen;
    if (bLen < 0xFF) {
        length = bLen;
    } else {
        WORD wLen;
        ar >> wLen;
        if (wLen == 0xFFFE) {
            charSize = 2;
            ar >> bLen;
            if (bLen < 0xFF) {
                wLen = bLen;
            } else {
                ar >> wLen;
            }
        }
        // For UTF-16 text bLen has been read a second time and may be the length itself. For byte
        // text that gets here it is still 0xFF, and wLen decides.
        if (bLen < 0xFF && charSize == 2) {
            length = bLen;
        } else if (wLen < 0xFFFF) {
            length = wLen;
        } else {
            ar >> length;
        }
    }
    size_t total = static_cast<size_t>(length) * charSize;
    if (charSize == 2 && total <= kReadSlice) {
        // The usual string: its characters are taken from the read-ahead straight into the
        // string, which changes only once they have all arrived.
        ar.FillBuffer(static_cast<UINT>(total));
        // Taken after FillBuffer, which may have moved or enlarged the buffer.
        const BYTE* b = ar.m_buffer.data() + ar.m_nBufPos;
        LPTSTR p = str.GetBufferSetLength(static_cast<int>(length));
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(p, b, total);
        } else {
            for (size_t i = 0; i < length; ++i) {
                p[i] = static_cast<char16_t>(b[2 * i] | (b[2 * i + 1] << 8));
            }
        }
        ar.m_nBufPos += total;
        return ar;
    }
    std::vector<BYTE> bytes;
    // Memory grows only as data arrives. 100000 UTF-16 characters are 200000 bytes, read as three
    // slices of 65536 and one of 3392; if the file ends early, ReadExact throws with str still
    // unchanged.
    while (bytes.size() < total) {
        size_t slice = std::min(kReadSlice, total - bytes.size());
        size_t old = bytes.size();
        bytes.resize(old + slice);
        ar.ReadExact(bytes.data() + old, static_cast<UINT>(slice));
    }
    if (charSize == 2) {
        LPTSTR p = str.GetBufferSetLength(static_cast<int>(length));
        for (size_t i = 0; i < static_cast<size_t>(str.GetLength()); ++i) {
            p[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
        }
    } else {
        str = CArchive::DecodeAnsi(bytes.data(), bytes.size());
    }
    return ar;
}
