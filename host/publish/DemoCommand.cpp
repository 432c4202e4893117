// demo: the default menu published as a working page, with a wide and a narrow preview beside it.
#include <filesystem>
#include <iostream>

#include "host/app/CommandSupport.h"
#include "host/app/Commands.h"
#include "host/menufile/MenuFile.h"
#include "host/module/ExtensionModule.h"
#include "host/preview/PreviewCommand.h"
#include "host/publish/Publisher.h"

namespace host {
namespace {

struct PreviewSize {
    const char* file;
    int width, height;
};

// Wider than the default collapse width (480 px) for the entries, narrower for the header bar.
constexpr PreviewSize kPreviews[] = {{"preview-wide.png", 640, 360},
                                     {"preview-narrow.png", 400, 100}};

// A small site as the host describes its pages to the menu, for `tessaline edit --site`: folders
// (one inside another), pages with bookmarks, and the page being edited marked as current. Page
// names are the file names, as the Menu item dialog expects of a link to a page.
constexpr char kSampleSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- The pages of a sample project, as the host hands them to the menu. -->
<site name="Sample Site">
  <page name="index" url="./index.html" current_page="true">
    <bookmark name="top"/>
    <bookmark name="welcome"/>
  </page>
  <folder name="About">
    <page name="about" url="./about.html">
      <bookmark name="team"/>
      <bookmark name="history"/>
    </page>
    <page name="contact" url="./contact.html">
      <bookmark name="map"/>
    </page>
  </folder>
  <folder name="Services">
    <page name="design" url="./design.html"/>
    <page name="hosting" url="./hosting.html"/>
  </folder>
  <folder name="Projects">
    <page name="projects" url="./projects.html"/>
    <folder name="2025">
      <page name="portfolio" url="./portfolio.html">
        <bookmark name="gallery"/>
      </page>
    </folder>
  </folder>
</site>
)";

int RunDemo(CommandContext& ctx) {
    if (ctx.args.size() > 1) {
        throw UsageError("usage: tessaline demo [DIR]");
    }
    const std::string dir = ctx.args.empty() ? std::string("demo") : ctx.args[0];
    const std::string menu = dir + "/menu.tsl";
    const std::string site = dir + "/site.xml";
    // A menu left from an earlier demo holds the user's edits: it is published again, never
    // replaced; so is a site description the user changed.
    std::error_code ec;
    const bool kept =
        std::filesystem::symlink_status(menu, ec).type() != std::filesystem::file_type::not_found;
    ObjectPtr object = kept ? OpenMenuOrFail(ctx.module, menu) : ctx.module.Create();
    PublishResult result = PublishMenu(*object, dir, PublishOptions{});
    for (const PreviewSize& preview : kPreviews) {
        WritePreviewPng(*object, preview.width, preview.height,
                        (result.index.parent_path() / preview.file).string());
    }
    // The menu and a site to edit it with: tessaline edit DIR/menu.tsl --site DIR/site.xml
    if (!kept) {
        ReplaceFileAt(menu, StoreObject(*object));
    }
    if (std::filesystem::symlink_status(site, ec).type() == std::filesystem::file_type::not_found) {
        ReplaceFileAt(site,
                      std::vector<uint8_t>(kSampleSite, kSampleSite + sizeof kSampleSite - 1));
    }
    std::cout << result.index.string() << (kept ? " (from the menu in " + menu + ")" : "") << "\n";
    return 0;
}

const CommandRegistration kDemo({"demo", "[DIR]",
                                 "publish the default menu into DIR (default demo/) with wide "
                                 "and narrow previews, the menu and a sample site to edit; "
                                 "prints the page's path (a menu.tsl already there is kept and "
                                 "published)",
                                 RunDemo});

} // namespace
} // namespace host
