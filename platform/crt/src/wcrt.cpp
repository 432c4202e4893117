// _wtoi and _wsplitpath over plain code units.
#include "wcrt.h"

#include <climits>
#include <string_view>

int _wtoi(LPCWSTR str) {
    if (str == nullptr) {
        return 0;
    }
    while (*str == u' ' || (*str >= 0x09 && *str <= 0x0D)) {
        ++str;
    }
    bool negative = false;
    if (*str == u'+' || *str == u'-') {
        negative = *str == u'-';
        ++str;
    }
    long long value = 0;
    while (*str >= u'0' && *str <= u'9') {
        value = value * 10 + (*str - u'0');
        // Capping at 2147483648, one above INT_MAX, keeps the next multiplication far from
        // overflow however many digits follow, and still lets -2147483648 come out exactly.
        // Without a minus sign the same value becomes INT_MAX.
        if (value > static_cast<long long>(INT_MAX) + 1) {
            value = static_cast<long long>(INT_MAX) + 1;
        }
        ++str;
    }
    if (negative) {
        value = -value;
    }
    if (value > INT_MAX) {
        return INT_MAX;
    }
    return static_cast<int>(value);
}

// For example, C:\web\menu.min.js gives C:, \web\, menu.min and .js. A null path counts as empty,
// and each output supplied then receives an empty string.
void _wsplitpath(LPCWSTR path, LPWSTR drive, LPWSTR dir, LPWSTR fname, LPWSTR ext) {
    std::u16string_view p(path ? path : u"");
    std::u16string_view d;
    if (p.size() >= 2 && p[1] == u':') {
        d = p.substr(0, 2);
        p.remove_prefix(2);
    }
    size_t lastSep = p.find_last_of(u"\\/");
    std::u16string_view folder =
        lastSep != p.npos ? p.substr(0, lastSep + 1) : std::u16string_view();
    std::u16string_view name = lastSep != p.npos ? p.substr(lastSep + 1) : p;
    size_t dot = name.rfind(u'.');
    std::u16string_view e = dot != name.npos ? name.substr(dot) : std::u16string_view();
    std::u16string_view f = dot != name.npos ? name.substr(0, dot) : name;
    auto copy = [](LPWSTR out, std::u16string_view s, size_t max) {
        if (out == nullptr) {
            return;
        }
        // The limit max counts the closing zero: with 256, a piece of 255 units fits whole and a
        // longer one is cut to its first 255.
        size_t n = s.size() < max ? s.size() : max - 1;
        s.copy(out, n);
        out[n] = 0;
    };
    copy(drive, d, _MAX_DRIVE);
    copy(dir, folder, _MAX_DIR);
    copy(fname, f, _MAX_FNAME);
    copy(ext, e, _MAX_EXT);
}
