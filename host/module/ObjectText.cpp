#include "host/module/ObjectText.h"

#include <string_view>

#include <windows.h>

namespace host {

namespace {

// Appends the UTF-8 of part straight into the end of out.
void AppendUtf8(std::string& out, std::u16string_view part) {
    if (part.empty()) {
        return;
    }
    const int n = WideCharToMultiByte(CP_UTF8, 0, part.data(), static_cast<int>(part.size()),
                                      nullptr, 0, nullptr, nullptr);
    const size_t at = out.size();
    out.resize(at + static_cast<size_t>(n));
    WideCharToMultiByte(CP_UTF8, 0, part.data(), static_cast<int>(part.size()), out.data() + at, n,
                        nullptr, nullptr);
}

} // namespace

std::string PageText(const CString& text, const std::string& id) {
    if (id.empty()) {
        return Utf8FromCString(text);
    }
    // The placeholder is replaced as the text is converted, in one pass into one buffer: a large
    // page is neither copied again nor moved once for every placeholder. It is ASCII, so the
    // parts between placeholders never split a character.
    static constexpr std::u16string_view kPlaceholder = u"$ID$";
    const std::u16string_view source(text.GetString(), static_cast<size_t>(text.GetLength()));
    std::string out;
    out.reserve(source.size() + 8 * id.size());
    size_t from = 0;
    for (size_t pos = source.find(kPlaceholder); pos != std::u16string_view::npos;
         pos = source.find(kPlaceholder, from)) {
        AppendUtf8(out, source.substr(from, pos - from));
        out += id;
        from = pos + kPlaceholder.size();
    }
    AppendUtf8(out, source.substr(from));
    return out;
}

std::vector<std::string> Utf8List(const CStringArray& list) {
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        out.push_back(Utf8FromCString(list[i]));
    }
    return out;
}

} // namespace host
