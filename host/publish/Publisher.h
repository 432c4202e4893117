// Publishing one menu object into a folder, as the host does: rules and breakpoints handed in,
// the menu drawn once, the answers placed into index.html, the named files supplied and the
// object's own files copied.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "host/module/ExtensionObject.h"
#include "host/publish/PublishOptions.h"

namespace host {

class MenuRecord;

struct PublishResult {
    std::filesystem::path index;       // the page
    size_t fileCount = 0;              // files in the folder afterwards, the page included
    std::vector<std::string> warnings; // what the page lacks without failing, one line each
    // Text colours that are hard to read on their backgrounds, one line each (ContrastWarnings).
    std::vector<std::string> contrastWarnings;
};

// Throws CommandError naming the folder or file and what is wrong. pRecord, when given, is the
// record the object was loaded from: the host reads it instead of a record stored afresh.
// pDecoded, when given, is that record as the host already read it.
PublishResult PublishMenu(ExtensionObject& object, const std::filesystem::path& dir,
                          const PublishOptions& options,
                          const std::vector<uint8_t>* pRecord = nullptr,
                          const MenuRecord* pDecoded = nullptr);

} // namespace host
