// demo: the default menu published as a working page, with a wide and a narrow preview beside it.
#include <iostream>

#include "host/Commands.h"
#include "host/ExtensionModule.h"
#include "host/PreviewCommand.h"
#include "host/Publisher.h"

namespace host {
namespace {

struct PreviewSize {
    const char* file;
    int width, height;
};

// Wider than the default collapse width (480 px) for the entries, narrower for the header bar.
constexpr PreviewSize kPreviews[] = {{"preview-wide.png", 640, 360},
                                     {"preview-narrow.png", 400, 100}};

int RunDemo(CommandContext& ctx) {
    if (ctx.args.size() > 1) {
        throw CommandError("usage: tessaline demo [DIR]");
    }
    const std::string dir = ctx.args.empty() ? std::string("demo") : ctx.args[0];
    ObjectPtr object = ctx.module.Create();
    PublishResult result = PublishMenu(*object, dir, PublishOptions{});
    for (const PreviewSize& preview : kPreviews) {
        WritePreviewPng(*object, preview.width, preview.height,
                        (result.index.parent_path() / preview.file).string());
    }
    std::cout << result.index.string() << "\n";
    return 0;
}

const CommandRegistration kDemo({"demo", "[DIR]",
                                 "publish the default menu into DIR (default demo/) with wide "
                                 "and narrow previews; prints the page's path",
                                 RunDemo});

} // namespace
} // namespace host
