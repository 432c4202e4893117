// What the host supplies from its own library when the object names it (IncludeResource):
// jQuery 1.11.1 and the Font Awesome 4.7 web font, taken from the npm packages. Of Font Awesome
// the page gets only the icons it uses.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace host {

struct SuppliedFiles {
    std::vector<std::string> scripts;     // script sources, relative to the page
    std::vector<std::string> stylesheets; // stylesheet links, relative to the page
    std::vector<std::string> written;     // files written, relative to the publish folder
    std::vector<std::string> warnings;    // what the page got instead of what it should, one line
};

// Throws CommandError when a folder on the way from DIR down to DIR/RELATIVE is a symbolic link or
// not a folder at all: what is published stays inside the publish folder.
void CheckPublishFolder(const std::filesystem::path& dir, const std::filesystem::path& relative);

// The host's library (the npm packages' files): $TESSALINE_NODE_MODULES, or share/tessaline/web
// of the tree the program is in (in a build tree, a link to the source tree's node_modules).
std::filesystem::path HostLibraryFolder();

// Copies the files for NAMES into DIR, jQuery into the sub-folder the rules give for "js". Font
// Awesome keeps its css/ and fonts/ pair, whose relative url(../fonts/...) references must
// resolve, cut down to the icons that CLASS_NAMES (those of the page's markup) select; without
// the subsetter it is the whole set, and a warning says so. Throws CommandError for a name the
// host does not know or a file it cannot copy.
SuppliedFiles SupplyResources(const std::vector<std::string>& names,
                              const std::filesystem::path& dir,
                              const std::vector<std::string>& folderRules,
                              const std::vector<std::string>& classNames);

} // namespace host
