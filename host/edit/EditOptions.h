// The arguments of `tessaline edit`, shared by the launcher of the native build and the session of
// the Wine build.
#pragma once

#include <string>
#include <vector>

namespace host {

struct EditOptions {
    std::string file;
    std::string site;   // a file with the host's page list, for SetSiteStructure
    std::string script; // a file of user actions to run instead of waiting for a person
    std::string shots;  // a folder for a picture of each dialog as it opens and before it closes
};

extern const char* const kEditUsage;

// Throws CommandError on arguments it does not know.
EditOptions ParseEditOptions(const std::vector<std::string>& args);

} // namespace host
