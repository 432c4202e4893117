#include "host/publish/HostResources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <vector>

#include "host/app/Commands.h"
#include "host/menufile/MenuFile.h"
#include "host/module/ProgramFiles.h"
#include "host/publish/FolderRules.h"

namespace host {
namespace fs = std::filesystem;
namespace {

const char kJQuery[] = "jquery-1.11.1.min.js";
const char kFontAwesomeFont[] = "fontawesome-webfont.ttf";
// The menu names the TrueType font; the stylesheet offers the same face in five formats and a
// browser takes the first it can read. Every current browser reads WOFF 2, which comes before
// WOFF, TrueType and SVG in that list (the EOT before it is for old Internet Explorer only).
const char kFontAwesomeWebFont[] = "fontawesome-webfont.woff2";

fs::path Library() {
    fs::path library = HostLibraryFolder();
    std::error_code ec;
    if (!fs::is_directory(library, ec)) {
        throw FileError(library.string(), "the host's library is missing (run scripts/setup)");
    }
    return library;
}

// Whether target is already a plain file with the bytes of source: republishing into the same
// folder then rewrites none of the library's files (and the folder's later flushes to disk
// carry none of their data).
bool HoldsSameBytes(const fs::path& target, const fs::path& source) {
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(target, ec)) ||
        fs::file_size(target, ec) != fs::file_size(source, ec) || ec) {
        return false;
    }
    std::ifstream a(target, std::ios::binary);
    std::ifstream b(source, std::ios::binary);
    std::vector<char> bufA(1 << 16);
    std::vector<char> bufB(1 << 16);
    while (a && b) {
        a.read(bufA.data(), static_cast<std::streamsize>(bufA.size()));
        b.read(bufB.data(), static_cast<std::streamsize>(bufB.size()));
        if (a.gcount() != b.gcount() ||
            !std::equal(bufA.begin(), bufA.begin() + a.gcount(), bufB.begin())) {
            return false;
        }
    }
    return a.eof() && b.eof();
}

void CopyInto(const fs::path& source, const fs::path& dir, const fs::path& relative,
              SuppliedFiles& supplied) {
    std::error_code ec;
    if (!fs::is_regular_file(source, ec)) {
        throw FileError(source.string(), "missing from the host's library (run scripts/setup)");
    }
    fs::path target = dir / relative;
    CheckPublishFolder(dir, relative.parent_path());
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
        throw FileError(target.parent_path().string(), "cannot create the folder: " + ec.message());
    }
    if (!HoldsSameBytes(target, source)) {
        std::vector<uint8_t> bytes;
        try {
            bytes = ReadFileBytes(source.string());
        } catch (const std::runtime_error& e) {
            throw FileError(source.string(), e.what());
        }
        try {
            // By name: a link left at the target is replaced, never written through.
            ReplaceFileAt(target.string(), bytes);
        } catch (const std::runtime_error& e) {
            throw FileError(target.string(), e.what());
        }
    }
    supplied.written.push_back(relative.generic_string());
}

// The package pins the version; a different file in its place would break the page quietly.
void CheckJQueryVersion(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string head(256, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    if (!in.good() && head.empty()) {
        throw FileError(file.string(), "cannot read jQuery");
    }
    if (head.find("v1.11.1") == std::string::npos) {
        throw FileError(file.string(), "is not jQuery 1.11.1");
    }
}

void SupplyJQuery(const fs::path& dir, const std::vector<std::string>& rules,
                  SuppliedFiles& supplied) {
    fs::path source = Library() / "jquery" / "dist";
    CheckJQueryVersion(source / "jquery.min.js");
    std::string sub = SubFolderFor(rules, "js");
    fs::path folder = sub.empty() ? fs::path() : fs::path(sub);
    // Its source map is for the developer's debugger, not for the page: it stays behind.
    CopyInto(source / "jquery.min.js", dir, folder / kJQuery, supplied);
    supplied.scripts.push_back((folder / kJQuery).generic_string());
}

void SupplyFontAwesome(const fs::path& dir, SuppliedFiles& supplied) {
    fs::path source = Library() / "font-awesome";
    CopyInto(source / "fonts" / kFontAwesomeWebFont, dir, fs::path("fonts") / kFontAwesomeWebFont,
             supplied);
    CopyInto(source / "css" / "font-awesome.min.css", dir, "css/font-awesome.min.css", supplied);
    supplied.stylesheets.push_back("css/font-awesome.min.css");
}

} // namespace

void CheckPublishFolder(const fs::path& dir, const fs::path& relative) {
    fs::path folder = dir;
    for (const fs::path& part : relative) {
        folder /= part;
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(folder, ec);
        if (ec || status.type() == fs::file_type::not_found) {
            return; // made as a real folder when needed
        }
        if (status.type() == fs::file_type::symlink) {
            throw FileError(folder.string(), "is a symbolic link; nothing is published through it");
        }
        if (status.type() != fs::file_type::directory) {
            throw FileError(folder.string(), "is in the way of a folder that the page needs");
        }
    }
}

fs::path HostLibraryFolder() {
    if (const char* env = std::getenv("TESSALINE_NODE_MODULES"); env != nullptr && *env != '\0') {
        return env;
    }
    // bin/ or host/ of a tree; the Wine build's program in an installed tree's lib/tessaline/wine/.
    const fs::path found =
        FindFromProgram({"../share/tessaline/web", "../../../share/tessaline/web"});
    return found.empty() ? ProgramFolder() / "../share/tessaline/web" : found;
}

SuppliedFiles SupplyResources(const std::vector<std::string>& names, const fs::path& dir,
                              const std::vector<std::string>& folderRules) {
    SuppliedFiles supplied;
    for (const std::string& name : names) {
        if (name == kJQuery) {
            SupplyJQuery(dir, folderRules, supplied);
        } else if (name == kFontAwesomeFont) {
            SupplyFontAwesome(dir, supplied);
        } else {
            throw CommandError("the menu asks for " + Shown(name) +
                               ", which this host cannot supply");
        }
    }
    return supplied;
}

} // namespace host
