#include "host/Publisher.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <winfile.h>

#include "host/Commands.h"
#include "host/HostResources.h"
#include "host/MenuDrawing.h"
#include "host/MenuFile.h"
#include "host/MenuRecord.h"
#include "host/ObjectText.h"
#include "host/Page.h"

namespace host {
namespace fs = std::filesystem;
namespace {

constexpr int kDrawingHeight = 400;

fs::path PrepareFolder(const fs::path& dir) {
    fs::path folder = fs::absolute(dir).lexically_normal();
    if (!folder.has_filename() && folder.has_parent_path()) {
        folder = folder.parent_path();
    }
    // The module sees the folder as a Windows path, where a backslash separates folders.
    if (folder.string().find('\\') != std::string::npos) {
        throw FileError(dir.string(), "a folder name with a backslash cannot be published into");
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        throw FileError(dir.string(), "cannot create the folder: " + ec.message());
    }
    if (!fs::is_directory(folder)) {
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

// The page lays its content out around the menu's two shapes, as its designer would; the host
// reads the collapse width and mode from the record, as its own settings view does.
PageLayout LayoutOf(ExtensionObject& object) {
    MenuRecord record = DecodeRecord(StoreObject(object));
    PageLayout layout;
    layout.collapseWidth =
        static_cast<int>(record.numbers[static_cast<size_t>(record.FieldIndex("m_nBreakpoint"))]);
    layout.mode =
        static_cast<int>(record.numbers[static_cast<size_t>(record.FieldIndex("m_nMode"))]);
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

} // namespace

PublishResult PublishMenu(ExtensionObject& object, const fs::path& dir,
                          const PublishOptions& options) {
    const fs::path folder = PrepareFolder(dir);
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

    // As in the editor, where the menu stands at the wrapper's width before the page is written.
    page.layout = LayoutOf(object);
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
    SuppliedFiles supplied = SupplyResources(Utf8List(resources), folder, options.folderRules);
    page.scripts = supplied.scripts;
    page.stylesheets = supplied.stylesheets;

    CString windowsFolder(WindowsPathFromPosix(folder.string()) + u"\\");
    object.CopyFiles(windowsFolder, u"");

    PublishResult result;
    result.index = folder / "index.html";
    std::string html = ComposePage(page);
    try {
        WriteFileAtomically(result.index.string(), std::vector<uint8_t>(html.begin(), html.end()));
    } catch (const std::runtime_error& e) {
        throw FileError(result.index.string(), e.what());
    }
    result.fileCount = CountFiles(folder);
    return result;
}

} // namespace host
