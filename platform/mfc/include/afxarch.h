// CArchive with MFC's byte format: little-endian numbers, counts, and strings with the
// 0xFF 0xFFFE UTF-16 marker and their three length forms. Reading past the end throws
// CArchiveException* with cause endOfFile.
#pragma once

#include <cstring>
#include <vector>

#include "afxfile.h"

class CArchive {
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2 };

    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    CFile* GetFile() const { return m_pFile; }

    // Read returns the bytes it could get (fewer at the end); it does not throw for a short read.
    UINT Read(void* lpBuf, UINT nMax);
    // Inline while the bytes fit the buffer: a store is mostly writes of a few bytes each.
    void Write(const void* lpBuf, UINT nMax) {
        if (nMax == 0) {
            return;
        }
        if (IsStoring() && nMax <= m_buffer.size() - m_nBufPos) {
            std::memcpy(m_buffer.data() + m_nBufPos, lpBuf, nMax);
            m_nBufPos += nMax;
        } else {
            WriteThroughFile(lpBuf, nMax);
        }
    }
    void Flush();
    void Close();
    void Abort();

    // Not MFC: how many bytes a loading archive can still deliver (its read-ahead and what the
    // file holds past its position), 0 when the file cannot tell. Lets a reader size a
    // collection from a stored count without trusting the count.
    ULONGLONG GetBytesLeft() const;

    DWORD_PTR ReadCount();
    void WriteCount(DWORD_PTR dwCount);

    CArchive& operator<<(BYTE by);
    CArchive& operator<<(WORD w);
    CArchive& operator<<(short s) { return *this << static_cast<WORD>(s); }
    CArchive& operator<<(int i) { return *this << static_cast<DWORD>(i); }
    CArchive& operator<<(DWORD dw);
    CArchive& operator<<(ULONGLONG dwdw);
    CArchive& operator<<(LONGLONG dwdw) { return *this << static_cast<ULONGLONG>(dwdw); }

    CArchive& operator>>(BYTE& by);
    CArchive& operator>>(WORD& w);
    CArchive& operator>>(short& s);
    CArchive& operator>>(int& i);
    CArchive& operator>>(DWORD& dw);
    CArchive& operator>>(ULONGLONG& dwdw);
    CArchive& operator>>(LONGLONG& dwdw);

    friend CArchive& operator<<(CArchive& ar, const CString& str);
    friend CArchive& operator>>(CArchive& ar, CString& str);

    // The code page through which strings without the UTF-16 marker are read (1252).
    static CString DecodeAnsi(const BYTE* pch, size_t n);

private:
    void WriteThroughFile(const void* lpBuf, UINT nMax);
    void FillBuffer(UINT nBytesNeeded);
    void ReadExact(void* lpBuf, UINT n);
    [[noreturn]] void ThrowEnd() const;

    CFile* m_pFile;
    UINT m_nMode;
    std::vector<BYTE> m_buffer;
    size_t m_nBufPos = 0; // load: next unread byte; store: bytes pending
    size_t m_nBufEnd = 0; // load: end of valid bytes
    bool m_bClosed = false;
};
