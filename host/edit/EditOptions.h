// The arguments of `tessaline edit`, shared by the launcher of the native build and the session of
// the Wine build.
#pragma once

#include <string>
#include <vector>

#include "host/publish/PublishOptions.h"

namespace host {

struct EditOptions {
    std::string file;
    std::string site;    // a file with the host's page list, for SetSiteStructure
    std::string script;  // a file of user actions to run instead of waiting for a person
    std::string shots;   // a folder for a picture of each dialog as it opens and before it closes
    std::string publish; // a folder the page is published into at the start and after each save
    // The options of `tessaline publish` (--folders, --id, --breakpoint) as given, for the launcher
    // to hand on, and what they say.
    std::vector<std::string> publishArguments;
    PublishOptions publishOptions;
};

extern const char* const kEditUsage;

// Throws CommandError on arguments it does not know.
EditOptions ParseEditOptions(const std::vector<std::string>& args);

} // namespace host
