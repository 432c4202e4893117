// Publish-folder rules as the host keeps them: "EXT|SUBFOLDER", one sub-folder of the publish
// folder per file extension. The object gets them as they are; the host uses the same rules for
// the files it supplies itself.
#pragma once

#include <string>
#include <vector>

namespace host {

// Splits "js|js,css|css" into rules and checks each. The sub-folder must be one plain folder name
// so that nothing lands outside the publish folder. Throws std::invalid_argument saying which rule
// is wrong and why.
std::vector<std::string> ParseFolderRules(const std::string& text);

// The sub-folder the rules give for files with EXTENSION (without the dot); empty for none. Like
// the object, it compares in lower case and lets the last matching rule win.
std::string SubFolderFor(const std::vector<std::string>& rules, const std::string& extension);

} // namespace host
