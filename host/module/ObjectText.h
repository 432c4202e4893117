// The object's answers as a page carries them: UTF-8, with the placeholder "$ID$" replaced by the
// object's identifier as the host does.
#pragma once

#include <afx.h>
#include <string>
#include <vector>

namespace host {

// UTF-8 of TEXT; every "$ID$" becomes ID unless ID is empty.
std::string PageText(const CString& text, const std::string& id);

std::vector<std::string> Utf8List(const CStringArray& list);

} // namespace host
