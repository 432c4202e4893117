// CString: MFC's string class over UTF-16 code units.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

#include <windows.h>

class CString {
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString(LPCTSTR psz);
    CString(LPCTSTR pch, int nLength);
    CString(TCHAR ch, int nRepeat = 1);
    ~CString() = default;

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(LPCTSTR psz);
    CString& operator=(TCHAR ch);

    int GetLength() const { return static_cast<int>(m_str.size()); }
    BOOL IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }

    TCHAR GetAt(int nIndex) const { return m_str[static_cast<size_t>(nIndex)]; }
    TCHAR operator[](int nIndex) const { return GetAt(nIndex); }
    void SetAt(int nIndex, TCHAR ch) { m_str[static_cast<size_t>(nIndex)] = ch; }
    operator LPCTSTR() const { return m_str.c_str(); }
    LPCTSTR GetString() const { return m_str.c_str(); }

    CString& operator+=(const CString& s);
    CString& operator+=(LPCTSTR psz);
    CString& operator+=(TCHAR ch);
    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, LPCTSTR b);
    friend CString operator+(LPCTSTR a, const CString& b);
    friend CString operator+(const CString& a, TCHAR b);
    friend CString operator+(TCHAR a, const CString& b);

    // Ordinal comparison of code units (lstrcmp-like sign: <0, 0, >0).
    int Compare(LPCTSTR psz) const;
    int CompareNoCase(LPCTSTR psz) const;
    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    friend bool operator==(const CString& a, LPCTSTR b) { return a.Compare(b) == 0; }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, LPCTSTR b) { return !(a == b); }
    friend bool operator<(const CString& a, const CString& b) { return a.m_str < b.m_str; }

    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;

    // Searching: results are indexes, -1 when not found.
    int Find(TCHAR ch, int nStart = 0) const;
    int Find(LPCTSTR pszSub, int nStart = 0) const;
    int ReverseFind(TCHAR ch) const;
    int FindOneOf(LPCTSTR pszCharSet) const;

    int Replace(LPCTSTR pszOld, LPCTSTR pszNew);
    int Replace(TCHAR chOld, TCHAR chNew);
    int Remove(TCHAR ch);
    int Insert(int nIndex, LPCTSTR psz);
    int Insert(int nIndex, TCHAR ch);
    int Delete(int nIndex, int nCount = 1);

    CString& MakeLower();
    CString& MakeUpper();
    CString& Trim();
    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim(TCHAR ch);
    CString& TrimLeft(TCHAR ch);
    CString& TrimRight(TCHAR ch);

    // printf-style formatting. Supported: %d %i %u %x %X %o %c %s %f %e %g %p %% with flags,
    // width and precision; %s takes LPCTSTR. As on Windows, 'l' means 32 bits, 'll'/'I64' 64.
    void Format(LPCTSTR pszFormat, ...);
    void FormatV(LPCTSTR pszFormat, va_list args);
    void AppendFormat(LPCTSTR pszFormat, ...);

    // Direct buffer access; ReleaseBuffer(-1) takes the length up to the first zero.
    LPTSTR GetBuffer(int nMinBufLength);
    LPTSTR GetBuffer() { return GetBuffer(GetLength()); }
    void ReleaseBuffer(int nNewLength = -1);
    LPTSTR GetBufferSetLength(int nNewLength);
    void Preallocate(int nLength) { m_str.reserve(static_cast<size_t>(nLength)); }
    int GetAllocLength() const { return static_cast<int>(m_str.capacity()); }

private:
    std::u16string m_str;
};

// Conversions at the edges (file names, the command line, fonts).
CString CStringFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::u16string_view text);
inline std::string Utf8FromCString(const CString& s) {
    return Utf8FromWide({s.GetString(), static_cast<size_t>(s.GetLength())});
}
