// Registered clipboard formats: one table per process, where Windows keeps one per session.
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

#include "winuser.h"

namespace {

constexpr UINT kFirstRegisteredFormat = 0xC000;
constexpr UINT kLastRegisteredFormat = 0xFFFF;

struct FormatTable {
    std::mutex lock;
    std::unordered_map<std::u16string, UINT> formats; // by the lower-case name
};

FormatTable& Formats() {
    // Never destroyed: modules register from their static initialisers and may be unloaded
    // after this library's statics are gone.
    static FormatTable* table = new FormatTable;
    return *table;
}

} // namespace

UINT RegisterClipboardFormatW(LPCWSTR lpszFormat) {
    if (lpszFormat == nullptr || *lpszFormat == u'\0') {
        return 0;
    }
    std::u16string key(lpszFormat);
    for (char16_t& c : key) {
        // The same folding as lstrcmpi here: ASCII and Latin-1 capitals.
        if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
            c = static_cast<char16_t>(c + 0x20);
        }
    }
    FormatTable& table = Formats();
    std::lock_guard<std::mutex> guard(table.lock);
    if (auto it = table.formats.find(key); it != table.formats.end()) {
        return it->second;
    }
    if (table.formats.size() > kLastRegisteredFormat - kFirstRegisteredFormat) {
        return 0;
    }
    const UINT format = kFirstRegisteredFormat + static_cast<UINT>(table.formats.size());
    table.formats.emplace(std::move(key), format);
    return format;
}
