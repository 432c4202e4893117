// CFile over kernel32 file handles and CMemFile in memory.
#pragma once

#include <vector>

#include "afxobj.h"

class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000
    };
    enum SeekPosition { begin = 0, current = 1, end = 2 };

    CFile() = default;
    // Opens or throws CFileException*.
    CFile(LPCTSTR lpszFileName, UINT nOpenFlags);
    ~CFile() override;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
    virtual UINT Read(void* lpBuf, UINT nCount);
    virtual void Write(const void* lpBuf, UINT nCount);
    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
    virtual ULONGLONG GetLength() const;
    virtual ULONGLONG GetPosition() const;
    virtual void SetLength(ULONGLONG dwNewLen);
    virtual void Flush();
    virtual void Close();
    virtual void Abort();

    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    CString GetFilePath() const { return m_strFileName; }
    CString GetFileName() const;

protected:
    HANDLE m_hFile = INVALID_HANDLE_VALUE;
    CString m_strFileName;
};

class CMemFile : public CFile {
    DECLARE_DYNAMIC(CMemFile)
public:
    explicit CMemFile(UINT nGrowBytes = 1024);
    // Works on the caller's buffer as on a copy of it (writes do not reach it). nGrowBytes 0:
    // the block is the file and it cannot grow; above 0 the block's contents are ignored, as in
    // MFC. The block is read in place and copied only when the file is first changed, so, as
    // with MFC's attached blocks, it must outlive the file's reading of it.
    CMemFile(const BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);

    BOOL Open(LPCTSTR, UINT, CFileException* = nullptr) override { return FALSE; }
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetLength() const override { return Size(); }
    ULONGLONG GetPosition() const override { return m_nPosition; }
    void SetLength(ULONGLONG dwNewLen) override;
    void Flush() override {}
    void Close() override;
    void Abort() override { Close(); }

    // Not MFC: the bytes held, for the layer's own callers.
    const std::vector<BYTE>& Data() const {
        Own();
        return m_data;
    }
    // Not MFC, as Detach: hands the bytes over without a copy and leaves the file empty.
    std::vector<BYTE> TakeData();

private:
    size_t Size() const { return m_pShared != nullptr ? m_nShared : m_data.size(); }
    const BYTE* Bytes() const { return m_pShared != nullptr ? m_pShared : m_data.data(); }
    // Makes the caller's block the file's own copy, before the first change.
    void Own() const;

    mutable std::vector<BYTE> m_data;
    mutable const BYTE* m_pShared = nullptr; // the caller's block, until the file owns a copy
    mutable size_t m_nShared = 0;
    size_t m_nPosition = 0;
    UINT m_nGrowBytes;
};
