#include "host/module/ObjectText.h"

#include <string_view>

namespace host {

std::string PageText(const CString& text, const std::string& id) {
    std::string out = Utf8FromCString(text);
    if (id.empty()) {
        return out;
    }
    // One pass into a new text: replacing in place would move the rest of a large page once
    // for every placeholder.
    static const std::string_view kPlaceholder = "$ID$";
    size_t pos = out.find(kPlaceholder);
    if (pos == std::string::npos) {
        return out;
    }
    std::string replaced;
    replaced.reserve(out.size() + 8 * (id.size() + 1));
    size_t from = 0;
    for (; pos != std::string::npos; pos = out.find(kPlaceholder, from)) {
        replaced.append(out, from, pos - from);
        replaced += id;
        from = pos + kPlaceholder.size();
    }
    replaced.append(out, from, std::string::npos);
    return replaced;
}

std::vector<std::string> Utf8List(const CStringArray& list) {
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        out.push_back(Utf8FromCString(list[i]));
    }
    return out;
}

} // namespace host
