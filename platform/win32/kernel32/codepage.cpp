// UTF-8 and UTF-16, and the code-page calls over them (CP_UTF8 only).
#include "unixtext.h"

#include "winbase.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Malformed input never stops the conversion: each byte that cannot start a valid sequence becomes
// one U+FFFD and decoding resumes at the next byte. A cut-off E2 82 therefore gives two
// replacement characters.
std::u16string Utf16FromUtf8(std::string_view utf8) {
    std::u16string out;
    // The byte count is an upper bound for the units: one byte gives at most one unit, and a
    // four-byte form gives two.
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        unsigned char b = static_cast<unsigned char>(utf8[i]);
        char32_t cp = 0xFFFD;
        size_t n = 1;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            n = 2;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            n = 3;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            n = 4;
            cp = b & 0x07;
        } else {
            // Zero marks a byte that cannot lead a sequence: a stray continuation byte (0x80 to
            // 0xBF) or 0xF8 and above.
            n = 0;
        }
        // The length test must come before the loop, which reads utf8[i + k] without a check of
        // its own.
        bool ok = n > 0 && i + n <= utf8.size();
        for (size_t k = 1; ok && k < n; ++k) {
            unsigned char cb = static_cast<unsigned char>(utf8[i + k]);
            ok = (cb & 0xC0) == 0x80;
            // Each continuation byte adds six bits. For E2 82 AC, cp goes 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (cb & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters; decoding them
        // would let an overlong '/' or a lone surrogate slip through.
        static constexpr char32_t kMinForLength[] = {0, 0, 0x80, 0x800, 0x10000};
        // The table is indexed by sequence length and holds the smallest value that needs that
        // length. C0 AF decodes to 0x2F, below the 0x80 for two bytes, and is refused.
        if (ok && n > 1 &&
            (cp < kMinForLength[n] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)) {
            ok = false;
        }
        if (!ok) {
            out += static_cast<char16_t>(0xFFFD);
            // Skips one byte, not n, so that a valid character right after a broken lead byte is
            // still decoded.
            ++i;
            continue;
        }
        i += n;
        if (cp >= 0x10000) {
            // UTF-16 splits the remaining 20 bits over two surrogates. U+1F600 leaves 0xF600,
            // whose upper bits 0x3D give 0xD83D and whose lower ten, 0x200, give 0xDE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

namespace {

// The code point at text[i] (a lone surrogate reads as U+FFFD) and how many units it takes.
char32_t CodePointAt(std::u16string_view text, size_t i, size_t& nUnits) {
    char32_t cp = text[i];
    nUnits = 1;
    // The caller must pass i below text.size(). A high surrogate counts as half of a pair only if
    // a low one follows; at the very end of the text it is a lone one.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
        nUnits = 2;
        return 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
    }
    return cp >= 0xD800 && cp <= 0xDFFF ? 0xFFFD : cp;
}

// Bytes of the UTF-8 form of text; the conversion below writes exactly that many. Texts are
// mostly ASCII, so runs of it are measured and copied without looking at code points.
// The end of the run of ASCII units that starts at nFrom, eight units at a time.
size_t AsciiRunEnd(std::u16string_view text, size_t nFrom) {
    size_t i = nFrom;
#if defined(__SSE2__)
    // A unit is ASCII when no bit from 7 upward is set. The masked lanes are compared with zero,
    // and only if all eight match are all 16 bits of the movemask set.
    const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80));
    for (; i + 8 <= text.size(); i += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(chunk, high), _mm_setzero_si128())) !=
            0xFFFF) {
            break;
        }
    }
#endif
    // Finds the exact end inside the block that stopped the loop above, or in a tail of fewer than
    // eight units. Without SSE2 it does the whole scan.
    while (i < text.size() && text[i] < 0x80) {
        ++i;
    }
    return i;
}

// Must stay in step with WriteUtf8, because buffers are sized or checked by this result. A
// surrogate pair counts four bytes and a lone surrogate three, the length of U+FFFD.
size_t Utf8Length(std::u16string_view text) {
    size_t nBytes = 0;
    for (size_t i = 0; i < text.size();) {
        if (text[i] < 0x80) {
            const size_t nEnd = AsciiRunEnd(text, i);
            nBytes += nEnd - i;
            i = nEnd;
            continue;
        }
        size_t nUnits = 0;
        const char32_t cp = CodePointAt(text, i, nUnits);
        nBytes += cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
        i += nUnits;
    }
    return nBytes;
}

// Checks no bounds and adds no terminating zero: out must have room for Utf8Length(text) bytes.
// Returns the position after the last byte written.
char* WriteUtf8(std::u16string_view text, char* out) {
    const char16_t* p = text.data();
    for (size_t i = 0; i < text.size();) {
        const size_t nRun = AsciiRunEnd(text, i);
#if defined(__SSE2__)
        // Every unit before nRun is below 0x80, so packing with saturation leaves the values
        // unchanged. The store writes just the low eight bytes and so stays within the measured
        // length.
        for (; i + 8 <= nRun; i += 8, out += 8) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(chunk, chunk));
        }
#endif
        for (; i < nRun; ++i) {
            *out++ = static_cast<char>(p[i]);
        }
        // A run ends either with the text or at a non-ASCII unit; without this test CodePointAt
        // would read past the end.
        if (i == text.size()) {
            break;
        }
        size_t nUnits = 0;
        const char32_t cp = CodePointAt(text, i, nUnits);
        i += nUnits;
        if (cp < 0x800) {
            *out++ = static_cast<char>(0xC0 | (cp >> 6));
            *out++ = static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            *out++ = static_cast<char>(0xE0 | (cp >> 12));
            *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            *out++ = static_cast<char>(0xF0 | (cp >> 18));
            *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

} // namespace

std::string Utf8FromUtf16(std::u16string_view text) {
    std::string out(Utf8Length(text), '\0');
    WriteUtf8(text, out.data());
    return out;
}

int MultiByteToWideChar(UINT CodePage, DWORD, LPCSTR lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar) {
    if (CodePage != CP_UTF8 || lpMultiByteStr == nullptr || cbMultiByte == 0 || cchWideChar < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // A negative length means zero-terminated text. The + 1 takes the zero along, so it is
    // converted and counted: "ab" with -1 yields 3. With an explicit length, no zero is added.
    std::string_view in(lpMultiByteStr, cbMultiByte < 0
                                            ? std::char_traits<char>::length(lpMultiByteStr) + 1
                                            : static_cast<size_t>(cbMultiByte));
    std::u16string out = Utf16FromUtf8(in);
    // A size of zero asks for the needed number of units; lpWideCharStr is not touched and may be
    // null.
    if (cchWideChar == 0) {
        return static_cast<int>(out.size());
    }
    // A buffer that is too small gets nothing at all, not a shortened text.
    if (out.size() > static_cast<size_t>(cchWideChar)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    out.copy(lpWideCharStr, out.size());
    return static_cast<int>(out.size());
}

int WideCharToMultiByte(UINT CodePage, DWORD, LPCWSTR lpWideCharStr, int cchWideChar,
                        LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR, BOOL* lpUsedDefaultChar) {
    // UTF-8 can express every code point, so there is no default character to report, and asking
    // for that flag is refused as a bad parameter.
    if (CodePage != CP_UTF8 || lpWideCharStr == nullptr || cchWideChar == 0 || cbMultiByte < 0 ||
        lpUsedDefaultChar != nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::u16string_view in(lpWideCharStr,
                           cchWideChar < 0 ? std::char_traits<char16_t>::length(lpWideCharStr) + 1
                                           : static_cast<size_t>(cchWideChar));
    // Measured first, then written straight into the caller's buffer.
    const size_t nBytes = Utf8Length(in);
    // As in MultiByteToWideChar, a zero size only measures. The count includes the terminating
    // zero if cchWideChar was negative.
    if (cbMultiByte == 0) {
        return static_cast<int>(nBytes);
    }
    if (nBytes > static_cast<size_t>(cbMultiByte)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    WriteUtf8(in, lpMultiByteStr);
    return static_cast<int>(nBytes);
}
