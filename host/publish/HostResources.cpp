#include "host/publish/HostResources.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

#include "host/app/Commands.h"
#include "host/menufile/MenuFile.h"
#include "host/module/ProgramFiles.h"
#include "host/publish/FolderRules.h"
#include "host/publish/FontSubsetter.h"
#include "host/publish/IconFont.h"

namespace host {
namespace fs = std::filesystem;
namespace {

const char kJQuery[] = "jquery-1.11.1.min.js";
// The font the menu names: the subsetter cuts the page's font from it.
const char kFontAwesomeFont[] = "fontawesome-webfont.ttf";
// The menu names the TrueType font; the stylesheet offers the same face in five formats and a
// browser takes the first it can read. Every current browser reads WOFF 2, which comes before
// WOFF, TrueType and SVG in that list (the EOT before it is for old Internet Explorer only).
const char kFontAwesomeWebFont[] = "fontawesome-webfont.woff2";
// The stylesheet keeps the package's name whether it holds all icons or some.
const char kFontAwesomeSheet[] = "font-awesome.min.css";

fs::path Library() {
    fs::path library = HostLibraryFolder();
    std::error_code ec;
    if (!fs::is_directory(library, ec)) {
        throw FileError(library.string(), "the host's library is missing (run scripts/setup)");
    }
    return library;
}

// Whether target is already a plain file with these bytes: republishing into the same folder
// then rewrites none of the library's files (and the folder's later flushes to disk carry none
// of their data).
bool HoldsBytes(const fs::path& target, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(target, ec)) ||
        fs::file_size(target, ec) != bytes.size() || ec) {
        return false;
    }
    try {
        return ReadFileBytes(target.string()) == bytes;
    } catch (const std::runtime_error&) {
        return false;
    }
}

void WriteInto(const std::vector<uint8_t>& bytes, const fs::path& dir, const fs::path& relative,
               SuppliedFiles& supplied) {
    fs::path target = dir / relative;
    CheckPublishFolder(dir, relative.parent_path());
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
        throw FileError(target.parent_path().string(), "cannot create the folder: " + ec.message());
    }
    if (!HoldsBytes(target, bytes)) {
        try {
            // By name: a link left at the target is replaced, never written through.
            ReplaceFileAt(target.string(), bytes);
        } catch (const std::runtime_error& e) {
            throw FileError(target.string(), e.what());
        }
    }
    supplied.written.push_back(relative.generic_string());
}

const fs::path& InLibrary(const fs::path& source) {
    std::error_code ec;
    if (!fs::is_regular_file(source, ec)) {
        throw FileError(source.string(), "missing from the host's library (run scripts/setup)");
    }
    return source;
}

std::vector<uint8_t> LibraryFile(const fs::path& source) {
    InLibrary(source);
    try {
        return ReadFileBytes(source.string());
    } catch (const std::runtime_error& e) {
        throw FileError(source.string(), e.what());
    }
}

void CopyInto(const fs::path& source, const fs::path& dir, const fs::path& relative,
              SuppliedFiles& supplied) {
    WriteInto(LibraryFile(source), dir, relative, supplied);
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

// The whole set, as the package has it.
void SupplyWholeFontAwesome(const fs::path& source, const fs::path& dir, SuppliedFiles& supplied) {
    CopyInto(source / "fonts" / kFontAwesomeWebFont, dir, fs::path("fonts") / kFontAwesomeWebFont,
             supplied);
    CopyInto(source / "css" / kFontAwesomeSheet, dir, fs::path("css") / kFontAwesomeSheet,
             supplied);
    supplied.stylesheets.push_back(std::string("css/") + kFontAwesomeSheet);
}

// A scratch folder of the publish's own, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "tessaline-icons-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw FileError(pattern,
                            std::string("cannot create a scratch folder: ") + std::strerror(errno));
        }
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// The bytes of the plain file at RELATIVE in DIR, or nothing when there is none.
std::optional<std::vector<uint8_t>> PublishedBytes(const fs::path& dir, const fs::path& relative) {
    CheckPublishFolder(dir, relative.parent_path());
    // Larger than any cut-down font or its stylesheet: not worth reading to compare.
    constexpr std::uintmax_t kLargest = std::uintmax_t{1} << 22;
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(dir / relative, ec)) ||
        fs::file_size(dir / relative, ec) > kLargest || ec) {
        return std::nullopt;
    }
    try {
        return ReadFileBytes((dir / relative).string());
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

std::string Text(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Only the glyphs that the page's class names select, in a font of their own and a stylesheet
// with only their rules. Each file's link carries a tag of its content, so a visitor's browser
// takes neither from its cache after the menu's icons change. Without the subsetter the page gets
// the whole set, with one warning.
void SupplyFontAwesome(const fs::path& dir, const std::vector<std::string>& classNames,
                       SuppliedFiles& supplied) {
    const fs::path source = Library() / "font-awesome";
    const fs::path sheetFile = source / "css" / "font-awesome.css";
    IconSheet sheet;
    try {
        sheet = ReadIconSheet(Text(LibraryFile(sheetFile)));
    } catch (const std::runtime_error& e) {
        throw FileError(sheetFile.string(), e.what());
    }
    const IconSelection selection = SelectIcons(sheet, classNames);
    const fs::path fontFile = fs::path("fonts") / kFontAwesomeWebFont;
    const fs::path sheetCopy = fs::path("css") / kFontAwesomeSheet;
    std::string css = IconStylesheet(sheet, selection, {});
    if (!selection.empty()) {
        const fs::path trueType = source / "fonts" / kFontAwesomeFont;
        // What the font was cut from and to, so that a stylesheet names the one font it goes with.
        const std::string origin = "/* the glyphs " + UnicodeList(selection) + " of " +
                                   kFontAwesomeFont + " " + ContentTag(LibraryFile(trueType)) +
                                   " */\n";
        auto sheetFor = [&](const std::vector<uint8_t>& font) {
            return IconStylesheet(sheet, selection,
                                  std::string("../") + fontFile.generic_string() +
                                      "?v=" + ContentTag(font)) +
                   origin;
        };
        // A folder that this selection was published into holds its font already, named by the
        // stylesheet beside it: it is not cut again.
        std::optional<std::vector<uint8_t>> font = PublishedBytes(dir, fontFile);
        const std::optional<std::vector<uint8_t>> oldSheet = PublishedBytes(dir, sheetCopy);
        if (!font || !oldSheet || Text(*oldSheet) != sheetFor(*font)) {
            ScratchFolder scratch;
            const fs::path cut = scratch.Path() / kFontAwesomeWebFont;
            const SubsetOutcome outcome =
                SubsetFont(InLibrary(trueType), UnicodeList(selection), cut);
            if (outcome.result != SubsetOutcome::Result::written) {
                supplied.warnings.push_back(
                    "the page carries all of Font Awesome, not only the menu's icons: " +
                    outcome.why +
                    (outcome.result == SubsetOutcome::Result::missing
                         ? " (the subsetter needs python3-fonttools and python3-brotli)"
                         : ""));
                SupplyWholeFontAwesome(source, dir, supplied);
                return;
            }
            font = LibraryFile(cut);
        }
        WriteInto(*font, dir, fontFile, supplied);
        css = sheetFor(*font);
    }
    const std::vector<uint8_t> cssBytes(css.begin(), css.end());
    WriteInto(cssBytes, dir, sheetCopy, supplied);
    supplied.stylesheets.push_back(sheetCopy.generic_string() + "?v=" + ContentTag(cssBytes));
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
                              const std::vector<std::string>& folderRules,
                              const std::vector<std::string>& classNames) {
    SuppliedFiles supplied;
    for (const std::string& name : names) {
        if (name == kJQuery) {
            SupplyJQuery(dir, folderRules, supplied);
        } else if (name == kFontAwesomeFont) {
            SupplyFontAwesome(dir, classNames, supplied);
        } else {
            throw CommandError("the menu asks for " + Shown(name) +
                               ", which this host cannot supply");
        }
    }
    return supplied;
}

} // namespace host
