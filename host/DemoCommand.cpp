// demo: the default menu published as a working page, with a wide and a narrow preview beside it.
#include <iostream>

#include "host/Commands.h"
#include "host/ExtensionModule.h"
#include "host/PreviewImages.h"
#include "host/Publisher.h"

namespace host {
namespace {

int RunDemo(CommandContext& ctx) {
    if (ctx.args.size() > 1) {
        throw CommandError("usage: tessaline demo [DIR]");
    }
    const std::string dir = ctx.args.empty() ? std::string("demo") : ctx.args[0];
    ObjectPtr object = ctx.module.Create();
    PublishResult result = PublishMenu(*object, dir, PublishOptions{});
    WriteDemoPreviews(*object, result.index.parent_path());
    std::cout << result.index.string() << "\n";
    return 0;
}

const CommandRegistration kDemo({"demo", "[DIR]",
                                 "publish the default menu into DIR (default demo/) with wide "
                                 "and narrow previews; prints the page's path",
                                 RunDemo});

} // namespace
} // namespace host
