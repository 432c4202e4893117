#include "host/publish/Publisher.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <unistd.h>
#include <winfile.h>

#include "host/app/Commands.h"
#include "host/menufile/MenuFile.h"
#include "host/menufile/MenuRecord.h"
#include "host/module/ObjectText.h"
#include "host/preview/MenuDrawing.h"
#include "host/publish/ContrastCheck.h"
#include "host/publish/FolderRules.h"
#include "host/publish/HostResources.h"
#include "host/publish/IconFont.h"
#include "host/publish/Page.h"

namespace host {
namespace fs = std::filesystem;
namespace {

constexpr int kDrawingHeight = 400;

fs::path PrepareFolder(const fs::path& dir) {
    std::error_code ec;
    fs::path folder = fs::absolute(dir, ec).lexically_normal();
    if (ec) {
        throw FileError(dir.string(), "cannot tell where the folder is: " + ec.message());
    }
    if (!folder.has_filename() && folder.has_parent_path()) {
        folder = folder.parent_path();
    }
    // The module sees the folder as a Windows path, where a backslash separates folders.
    if (folder.string().find('\\') != std::string::npos) {
        throw FileError(dir.string(), "a folder name with a backslash cannot be published into");
    }
    fs::create_directories(folder, ec);
    if (ec) {
        throw FileError(dir.string(), "cannot create the folder: " + ec.message());
    }
    if (!fs::is_directory(folder, ec)) {
        throw FileError(dir.string(), "not a folder");
    }
    // Try a real file: permissions alone do not tell (read-only mounts, root).
    std::string probe = (folder / (".tessaline-probe-" + std::to_string(::getpid()))).string();
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        throw FileError(dir.string(),
                        std::string("cannot write into the folder: ") + std::strerror(errno));
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return folder;
}

// Every sub-folder the rules may put a file into, and those of the host's own files, must be a
// real folder inside the publish folder before anything is written.
void CheckSubFolders(const fs::path& folder, const std::vector<std::string>& rules) {
    for (const std::string& rule : rules) {
        const size_t bar = rule.find('|');
        if (bar != std::string::npos) {
            // As the object names it: in lower case.
            CheckPublishFolder(folder, SubFolderFor({rule}, rule.substr(0, bar)));
        }
    }
    for (const char* own : {"css", "fonts"}) {
        CheckPublishFolder(folder, own);
    }
}

// The object writes its two scripts itself and reports no failure: what stands at their names is
// removed first, so that afterwards only a file this publish wrote can be there.
std::vector<fs::path> ModuleScripts(const fs::path& folder, const std::vector<std::string>& rules) {
    const std::string sub = SubFolderFor(rules, "js");
    const fs::path dir = sub.empty() ? folder : folder / sub;
    return {dir / "collapse.js", dir / "dropdown.js"};
}

void RemoveOldCopy(const fs::path& file) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(file, ec);
    if (!ec &&
        (status.type() == fs::file_type::regular || status.type() == fs::file_type::symlink)) {
        if (!fs::remove(file, ec) && ec) {
            throw FileError(file.string(), "cannot replace: " + ec.message());
        }
    }
}

void CheckWritten(const fs::path& file) {
    std::error_code ec;
    if (fs::symlink_status(file, ec).type() != fs::file_type::regular) {
        throw FileError(file.string(), "the menu's script could not be written");
    }
}

// A local file that a child entry links to and that is not there: the page links to nothing.
std::vector<std::string> MissingLocalFiles(const MenuRecord& record) {
    std::vector<std::string> warnings;
    for (const MenuEntry& entry : record.entries) {
        for (const MenuEntry& child : entry.children) {
            // As the object reads its links: only one that begins with it names a local file.
            if (!child.url.starts_with(u"file://")) {
                continue;
            }
            const std::string source = PosixPathFromWindows(child.url.substr(7).c_str());
            std::error_code ec;
            if (!fs::is_regular_file(source, ec)) {
                warnings.push_back("the linked file \"" + OneLine(source) + "\"" +
                                   " is missing; its link in the page leads nowhere");
            }
        }
    }
    return warnings;
}

// The page lays its content out around the menu's two shapes, as its designer would; the host
// reads the collapse width and mode from the record, as its own settings view does.
PageLayout LayoutOf(const MenuRecord& record) {
    PageLayout layout;
    layout.collapseWidth = static_cast<int>(record.Number("m_nBreakpoint"));
    layout.mode = static_cast<int>(record.Number("m_nMode"));
    return layout;
}

size_t CountFiles(const fs::path& dir) {
    size_t n = 0;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        n += it->is_regular_file() ? 1 : 0;
    }
    return n;
}

MenuRecord DecodeOnce(ExtensionObject& object, const std::vector<uint8_t>* pRecord) {
    if (pRecord != nullptr) {
        try {
            return DecodeRecord(*pRecord);
        } catch (const std::runtime_error&) {
            // Read what the object holds instead.
        }
    }
    return DecodeRecord(StoreObject(object));
}

} // namespace

PublishResult PublishMenu(ExtensionObject& object, const fs::path& dir,
                          const PublishOptions& options, const std::vector<uint8_t>* pRecord,
                          const MenuRecord* pDecoded) {
    const fs::path folder = PrepareFolder(dir);
    CheckSubFolders(folder, options.folderRules);
    const std::string& id = options.id;

    CStringArray rules;
    for (const std::string& rule : options.folderRules) {
        rules.Add(CStringFromUtf8(rule));
    }
    object.SetPublishFolders(rules);

    PageContent page;
    page.id = id;
    const std::vector<HostBreakpoint> breakpoints = BreakpointsInOrder(options);
    for (const HostBreakpoint& bp : breakpoints) {
        object.LoadBreakpointData(bp.id, 0);
        page.breakpointRules.push_back(
            {bp.minWidth, PageText(object.GetBreakPointCSS(0, 0, bp.id, 0), id)});
    }
    // The page's base layout is the narrowest breakpoint: its font size goes into the stylesheet.
    object.LoadBreakpointData(breakpoints.front().id, 0);

    // What the host reads by name (layout, links, colours) is read once: publishing changes none
    // of it. The record the object came from holds it as the object does; only a record the
    // host's own reading refuses (the object takes any version) is stored afresh to be read.
    std::optional<MenuRecord> decodedHere;
    if (pDecoded == nullptr) {
        decodedHere = DecodeOnce(object, pRecord);
    }
    const MenuRecord& record = pDecoded != nullptr ? *pDecoded : *decodedHere;
    // As in the editor, where the menu stands at the wrapper's width before the page is written.
    page.layout = LayoutOf(record);
    DrawOnce(object, page.layout.wrapperWidth, kDrawingHeight);
    page.markup = PageText(object.GetHtml(u""), id);
    page.css = PageText(object.GetCSS(), id);
    page.headerHtml = PageText(object.GetHeaderHtml(), id);
    page.readyScript = PageText(object.GetDocumentReadyScript(), id);

    CStringArray resources;
    object.IncludeResource(resources);
    CStringArray fonts;
    object.IncludeFonts(fonts);
    page.fonts = Utf8List(fonts);
    SuppliedFiles supplied = SupplyResources(Utf8List(resources), folder, options.folderRules,
                                             DistinctClassNamesIn(page.markup));
    page.scripts = supplied.scripts;
    page.stylesheets = supplied.stylesheets;

    const std::vector<fs::path> scripts = ModuleScripts(folder, options.folderRules);
    for (const fs::path& script : scripts) {
        RemoveOldCopy(script);
    }
    CString windowsFolder((WindowsPathFromPosix(folder.string()) + u"\\").c_str());
    object.CopyFiles(windowsFolder, u"");
    for (const fs::path& script : scripts) {
        CheckWritten(script);
    }

    PublishResult result;
    result.index = folder / "index.html";
    const std::string html = ComposePage(page);
    try {
        ReplaceFileAt(result.index.string(), std::string_view(html));
    } catch (const std::runtime_error& e) {
        throw FileError(result.index.string(), e.what());
    }
    result.fileCount = CountFiles(folder);
    result.warnings = supplied.warnings;
    for (std::string& warning : MissingLocalFiles(record)) {
        result.warnings.push_back(std::move(warning));
    }
    result.contrastWarnings = ContrastWarnings(record);
    return result;
}

} // namespace host
