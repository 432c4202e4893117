#include "host/module/ObjectText.h"

namespace host {

std::string PageText(const CString& text, const std::string& id) {
    std::string out = Utf8FromCString(text);
    if (id.empty()) {
        return out;
    }
    static const std::string kPlaceholder = "$ID$";
    for (size_t pos = out.find(kPlaceholder); pos != std::string::npos;
         pos = out.find(kPlaceholder, pos + id.size())) {
        out.replace(pos, kPlaceholder.size(), id);
    }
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
