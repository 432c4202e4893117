// CString on std::u16string; Format is a small printf interpreter for UTF-16 formats.
#include "afxstr.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>

namespace {

// Implements an MFC-style string over m_str, counted in UTF-16 code units, not in characters.
// Pointer arguments pass through ViewOf, which turns null into an empty text and otherwise stops
// at the first zero. Indexes and counts are mostly clamped to the string rather than rejected, and
// searches answer -1 for no match. GetBuffer opens the storage for direct writing and
// ReleaseBuffer sets the length again. Formatting builds its result apart from m_str, and the free
// functions at the end convert to and from UTF-8.
size_t Len(LPCTSTR psz) {
    if (psz == nullptr) {
        return 0;
    }
    size_t n = 0;
    while (psz[n] != 0) {
        ++n;
    }
    return n;
}

// The view does not own the text, so it must not outlive psz.
std::u16string_view ViewOf(LPCTSTR psz) {
    return {psz ? psz : u"", Len(psz)};
}

// Case mapping of the Basic Latin and Latin-1 letters, which is what the module's texts hold
// (file extensions, folder rules, icon names).
TCHAR ToLower(TCHAR c) {
    // Capitals lie 32 below their small letters in both ranges: 0x41 becomes 0x61 and 0xC0 becomes
    // 0xE0. 0xD7 is the multiplication sign, not a letter.
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
        return static_cast<TCHAR>(c + 32);
    }
    return c;
}

TCHAR ToUpper(TCHAR c) {
    // 0xF7 is the division sign. 0xDF and 0xFF stay as they are, because they have no capital 32
    // below them.
    if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) {
        return static_cast<TCHAR>(c - 32);
    }
    return c;
}

bool IsSpace(TCHAR c) {
    return c == u' ' || (c >= 0x09 && c <= 0x0D);
}

} // namespace

CString::CString(LPCTSTR psz) : m_str(ViewOf(psz)) {}

// Copies exactly nLength units, zeros included, so pch needs no terminator but must have that many
// units. Null or a length below 1 gives an empty string.
CString::CString(LPCTSTR pch, int nLength) {
    if (pch != nullptr && nLength > 0) {
        m_str.assign(pch, static_cast<size_t>(nLength));
    }
}

CString::CString(TCHAR ch, int nRepeat) {
    if (nRepeat > 0) {
        m_str.assign(static_cast<size_t>(nRepeat), ch);
    }
}

CString& CString::operator=(LPCTSTR psz) {
    m_str.assign(ViewOf(psz)); // reuses the storage; the source may lie inside it
    return *this;
}

CString& CString::operator=(TCHAR ch) {
    m_str.assign(1, ch);
    return *this;
}

CString& CString::operator+=(const CString& s) {
    m_str += s.m_str;
    return *this;
}

CString& CString::operator+=(LPCTSTR psz) {
    m_str += ViewOf(psz);
    return *this;
}

CString& CString::operator+=(TCHAR ch) {
    m_str += ch;
    return *this;
}

CString operator+(const CString& a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(const CString& a, LPCTSTR b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(LPCTSTR a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(const CString& a, TCHAR b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(TCHAR a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}

// Orders by code unit value, not by a language's rules, and reduces the result to -1, 0 or 1.
int CString::Compare(LPCTSTR psz) const {
    int c = m_str.compare(ViewOf(psz));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// The first differing pair decides after lowering: "ABC" against "abd" gives -1. If one text is
// the start of the other, the shorter comes first.
int CString::CompareNoCase(LPCTSTR psz) const {
    std::u16string_view other = ViewOf(psz);
    size_t n = std::min(m_str.size(), other.size());
    for (size_t i = 0; i < n; ++i) {
        TCHAR a = ToLower(m_str[i]);
        TCHAR b = ToLower(other[i]);
        if (a != b) {
            return a < b ? -1 : 1;
        }
    }
    if (m_str.size() == other.size()) {
        return 0;
    }
    return m_str.size() < other.size() ? -1 : 1;
}

CString CString::Mid(int nFirst) const {
    // A negative start counts as 0 here as well, so that it does not lengthen the count.
    return Mid(nFirst, GetLength() - std::max(nFirst, 0));
}

CString CString::Mid(int nFirst, int nCount) const {
    nFirst = std::max(nFirst, 0);
    nCount = std::max(nCount, 0);
    if (nFirst >= GetLength()) {
        return {};
    }
    // Limits the count by what remains instead of adding it to nFirst, which could overflow:
    // Mid(3, 10) of "hello" takes min(10, 2) units, "lo".
    nCount = std::min(nCount, GetLength() - nFirst);
    return CString(m_str.data() + nFirst, nCount);
}

CString CString::Left(int nCount) const {
    return Mid(0, nCount);
}

CString CString::Right(int nCount) const {
    // Must be clamped before the subtraction below, so that the start cannot become negative.
    nCount = std::clamp(nCount, 0, GetLength());
    return Mid(GetLength() - nCount, nCount);
}

int CString::Find(TCHAR ch, int nStart) const {
    if (nStart < 0 || nStart >= GetLength()) {
        return -1;
    }
    size_t p = m_str.find(ch, static_cast<size_t>(nStart));
    return p == std::u16string::npos ? -1 : static_cast<int>(p);
}

int CString::Find(LPCTSTR pszSub, int nStart) const {
    // A start equal to the length is allowed, unlike in the search for one character: an empty
    // pszSub is found there.
    if (nStart < 0 || nStart > GetLength()) {
        return -1;
    }
    size_t p = m_str.find(ViewOf(pszSub), static_cast<size_t>(nStart));
    return p == std::u16string::npos ? -1 : static_cast<int>(p);
}

int CString::ReverseFind(TCHAR ch) const {
    size_t p = m_str.rfind(ch);
    return p == std::u16string::npos ? -1 : static_cast<int>(p);
}

int CString::FindOneOf(LPCTSTR pszCharSet) const {
    size_t p = m_str.find_first_of(ViewOf(pszCharSet));
    return p == std::u16string::npos ? -1 : static_cast<int>(p);
}

// Builds the result in a second string and scans only the old text, so inserted text is never
// replaced again: "aa" to "a" in "aaa" gives "aa" with a count of 1. Both arguments may point into
// this string, as m_str changes only at the end.
int CString::Replace(LPCTSTR pszOld, LPCTSTR pszNew) {
    std::u16string_view from = ViewOf(pszOld);
    std::u16string_view to = ViewOf(pszNew);
    // An empty search text would match at every position without moving on, and the loop would not
    // end.
    if (from.empty()) {
        return 0;
    }
    int count = 0;
    std::u16string out;
    size_t pos = 0;
    for (;;) {
        size_t hit = m_str.find(from, pos);
        if (hit == std::u16string::npos) {
            break;
        }
        // Reserved at the first hit, so a search without hits allocates nothing here.
        if (count == 0) {
            out.reserve(m_str.size());
        }
        out.append(m_str, pos, hit - pos);
        out.append(to);
        pos = hit + from.size();
        ++count;
    }
    if (count > 0) {
        // Appends what follows the last hit; without hits m_str is left untouched.
        out.append(m_str, pos, std::u16string::npos);
        m_str = std::move(out);
    }
    return count;
}

int CString::Replace(TCHAR chOld, TCHAR chNew) {
    int count = 0;
    for (auto& c : m_str) {
        if (c == chOld) {
            c = chNew;
            ++count;
        }
    }
    return count;
}

int CString::Remove(TCHAR ch) {
    // std::remove only moves the kept characters forward; the leftover tail is counted and then
    // erased.
    auto end = std::remove(m_str.begin(), m_str.end(), ch);
    int removed = static_cast<int>(m_str.end() - end);
    m_str.erase(end, m_str.end());
    return removed;
}

// An index outside the string inserts at the nearer end. Returns the new length.
int CString::Insert(int nIndex, LPCTSTR psz) {
    nIndex = std::clamp(nIndex, 0, GetLength());
    m_str.insert(static_cast<size_t>(nIndex), ViewOf(psz));
    return GetLength();
}

int CString::Insert(int nIndex, TCHAR ch) {
    // The terminator is needed because the other overload measures the text; a ch of zero
    // therefore inserts nothing.
    TCHAR text[2] = {ch, 0};
    return Insert(nIndex, text);
}

int CString::Delete(int nIndex, int nCount) {
    nIndex = std::max(nIndex, 0);
    if (nCount > 0 && nIndex < GetLength()) {
        // erase stops at the end of the string, so nCount may exceed what is left.
        m_str.erase(static_cast<size_t>(nIndex), static_cast<size_t>(nCount));
    }
    return GetLength();
}

CString& CString::MakeLower() {
    std::transform(m_str.begin(), m_str.end(), m_str.begin(), ToLower);
    return *this;
}

CString& CString::MakeUpper() {
    std::transform(m_str.begin(), m_str.end(), m_str.begin(), ToUpper);
    return *this;
}

CString& CString::Trim() {
    // The right end goes first, so that trimming the left moves fewer characters.
    return TrimRight().TrimLeft();
}

CString& CString::TrimLeft() {
    size_t i = 0;
    while (i < m_str.size() && IsSpace(m_str[i])) {
        ++i;
    }
    m_str.erase(0, i);
    return *this;
}

CString& CString::TrimRight() {
    size_t n = m_str.size();
    while (n > 0 && IsSpace(m_str[n - 1])) {
        --n;
    }
    m_str.resize(n);
    return *this;
}

CString& CString::Trim(TCHAR ch) {
    return TrimRight(ch).TrimLeft(ch);
}

CString& CString::TrimLeft(TCHAR ch) {
    size_t i = 0;
    while (i < m_str.size() && m_str[i] == ch) {
        ++i;
    }
    m_str.erase(0, i);
    return *this;
}

CString& CString::TrimRight(TCHAR ch) {
    size_t n = m_str.size();
    while (n > 0 && m_str[n - 1] == ch) {
        --n;
    }
    m_str.resize(n);
    return *this;
}

// Grows the string itself with zeros, so GetLength reports the buffer's size until ReleaseBuffer
// corrects it. The pointer holds only until the string is next changed.
LPTSTR CString::GetBuffer(int nMinBufLength) {
    if (nMinBufLength > GetLength()) {
        m_str.resize(static_cast<size_t>(nMinBufLength));
    }
    return m_str.data();
}

// A negative length means "up to the first zero": after GetBuffer(260) and writing "abc" with its
// terminator, the length becomes 3. Without a zero the length stays.
void CString::ReleaseBuffer(int nNewLength) {
    if (nNewLength < 0) {
        size_t n = m_str.find(u'\0');
        if (n != std::u16string::npos) {
            m_str.resize(n);
        }
    } else {
        // Capped, so the call can shorten the string but not lengthen it.
        m_str.resize(std::min(static_cast<size_t>(nNewLength), m_str.size()));
    }
}

LPTSTR CString::GetBufferSetLength(int nNewLength) {
    m_str.resize(static_cast<size_t>(std::max(nNewLength, 0)));
    return m_str.data();
}

void CString::Format(LPCTSTR pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

void CString::AppendFormat(LPCTSTR pszFormat, ...) {
    // Formats into a separate string, so the arguments may point into this one.
    CString more;
    va_list args;
    va_start(args, pszFormat);
    more.FormatV(pszFormat, args);
    va_end(args);
    *this += more;
}

// Handles flags, width, precision, size and conversion in that order, reading arguments as they
// come up. An argument whose type differs from its conversion puts the following ones out of step.
// The result replaces m_str only at the end, so an argument may be this string's own text.
void CString::FormatV(LPCTSTR pszFormat, va_list args) {
    std::u16string out;
    std::u16string_view fmt = ViewOf(pszFormat);
    size_t i = 0;
    // snprintf writes narrow characters; going through unsigned char keeps values above 127 from
    // being sign-extended.
    auto widen = [&out](const char* s) {
        for (; *s; ++s) {
            out += static_cast<TCHAR>(static_cast<unsigned char>(*s));
        }
    };
    while (i < fmt.size()) {
        TCHAR c = fmt[i++];
        if (c != u'%') {
            out += c;
            continue;
        }
        if (i < fmt.size() && fmt[i] == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        // Rebuild the conversion as a narrow printf format for the numeric cases.
        std::string conversion = "%";
        bool left = false;
        // Flags come before the width, so a leading 0 is taken here as zero padding: in "%05d" the
        // 0 is a flag and the 5 the width.
        while (i < fmt.size() &&
               std::u16string_view(u"-+ 0#").find(fmt[i]) != std::u16string_view::npos) {
            left = left || fmt[i] == u'-';
            conversion += static_cast<char>(fmt[i++]);
        }
        int width = -1;
        if (i < fmt.size() && fmt[i] == u'*') {
            width = va_arg(args, int);
            // A negative width needs no special care in the numeric format: -8 gives "%-8", which
            // printf reads as the flag - and the width 8. The left and width variables serve the
            // text conversions, which pad for themselves.
            conversion += std::to_string(width);
            if (width < 0) { // a negative width means left-justified
                left = true;
                width = -width;
            }
            ++i;
        } else {
            int w = 0;
            bool any = false;
            while (i < fmt.size() && fmt[i] >= u'0' && fmt[i] <= u'9') {
                w = w * 10 + (fmt[i] - u'0');
                conversion += static_cast<char>(fmt[i++]);
                any = true;
            }
            if (any) {
                width = w;
            }
        }
        int precision = -1;
        if (i < fmt.size() && fmt[i] == u'.') {
            conversion += '.';
            ++i;
            if (i < fmt.size() && fmt[i] == u'*') {
                precision = va_arg(args, int);
                conversion += std::to_string(precision);
                ++i;
            } else {
                // A point without digits means precision 0, so "%.s" prints no text.
                int p = 0;
                while (i < fmt.size() && fmt[i] >= u'0' && fmt[i] <= u'9') {
                    p = p * 10 + (fmt[i] - u'0');
                    conversion += static_cast<char>(fmt[i++]);
                }
                precision = p;
            }
        }
        // The size decides how many bits are read for integers; 32 holds without a prefix.
        int size = 32;
        if (i < fmt.size() && fmt[i] == u'h') {
            size = 16;
            ++i;
        } else if (i + 1 < fmt.size() && fmt[i] == u'l' && fmt[i + 1] == u'l') {
            size = 64;
            i += 2;
        } else if (i < fmt.size() && fmt[i] == u'l') {
            ++i; // Windows long is 32 bits
        } else if (i + 2 < fmt.size() && fmt[i] == u'I' && fmt[i + 1] == u'6' &&
                   fmt[i + 2] == u'4') {
            size = 64;
            i += 3;
        }
        // A format that ends inside a conversion loses that part: "50%" gives "50".
        if (i >= fmt.size()) {
            break;
        }
        TCHAR conv = fmt[i++];
        // snprintf cuts a number's output, padding included, at 511 characters.
        char buf[512];
        switch (conv) {
        case u'd':
        case u'i': {
            long long v = size == 64 ? va_arg(args, long long) : va_arg(args, int);
            if (size == 16) {
                // A short arrives as an int; the cast keeps its low 16 bits, so 70000 under "%hd"
                // prints 4464.
                v = static_cast<short>(v);
            }
            // The value has been widened to long long, so one length prefix serves all sizes:
            // "%05d" becomes "%05lld", and 42 prints as 00042.
            std::snprintf(buf, sizeof buf, (conversion + "lld").c_str(), v);
            widen(buf);
            break;
        }
        case u'u':
        case u'x':
        case u'X':
        case u'o': {
            // Read as unsigned before widening, so -1 under "%x" prints ffffffff and not sixteen
            // digits.
            unsigned long long v =
                size == 64 ? va_arg(args, unsigned long long) : va_arg(args, unsigned int);
            if (size == 16) {
                v = static_cast<unsigned short>(v);
            }
            std::snprintf(buf, sizeof buf, (conversion + "ll" + static_cast<char>(conv)).c_str(),
                          v);
            widen(buf);
            break;
        }
        case u'f':
        case u'F':
        case u'e':
        case u'E':
        case u'g':
        case u'G': {
            double v = va_arg(args, double);
            std::snprintf(buf, sizeof buf, (conversion + static_cast<char>(conv)).c_str(), v);
            widen(buf);
            break;
        }
        case u'p': {
            void* v = va_arg(args, void*);
            // Always 16 upper-case hex digits; flags, width and precision have no effect on
            // pointers.
            std::snprintf(buf, sizeof buf, "%016llX",
                          static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(v)));
            widen(buf);
            break;
        }
        case u'c':
        case u's': {
            std::u16string piece;
            if (conv == u'c') {
                // A character passed through the variable arguments arrives promoted to int.
                piece.assign(1, static_cast<TCHAR>(va_arg(args, int)));
            } else {
                LPCTSTR s = va_arg(args, LPCTSTR);
                // The text is measured up to its terminator before the precision cuts it, so it
                // must be terminated even when a precision is given.
                piece = s ? std::u16string(ViewOf(s)) : std::u16string(u"(null)");
                if (precision >= 0 && static_cast<size_t>(precision) < piece.size()) {
                    piece.resize(static_cast<size_t>(precision));
                }
            }
            // Counts the missing spaces: "%-5s" with "ab" gets 3, placed after the text because
            // left is set. The size comparison comes first, as the unsigned subtraction would wrap
            // for longer texts.
            size_t pad = width > 0 && static_cast<size_t>(width) > piece.size()
                             ? static_cast<size_t>(width) - piece.size()
                             : 0;
            if (!left) {
                out.append(pad, u' ');
            }
            out += piece;
            if (left) {
                out.append(pad, u' ');
            }
            break;
        }
        default:
            // An unknown conversion is written out as % and its letter, without its flags or
            // width, and reads no argument for its value.
            out += u'%';
            out += conv;
            break;
        }
    }
    m_str = std::move(out);
}

CString CStringFromUtf8(std::string_view utf8) {
    // MultiByteToWideChar treats a length of 0 as an error, so empty input is answered here.
    if (utf8.empty()) {
        return CString();
    }
    // The first call only measures, the second writes. As the length is passed explicitly, zeros
    // inside the text are converted too, and n includes no terminator.
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    CString out;
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                        out.GetBufferSetLength(n), n);
    return out;
}

std::string Utf8FromWide(std::u16string_view text) {
    // Answered here for the same reason as in CStringFromUtf8.
    if (text.empty()) {
        return std::string();
    }
    // Measured first because the byte count differs from the unit count: the single unit 0xE9
    // takes two bytes in UTF-8.
    int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n,
                        nullptr, nullptr);
    return out;
}
