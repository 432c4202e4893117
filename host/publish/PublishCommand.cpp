// publish: a complete page for one menu file.
#include <iostream>

#include "host/app/CommandSupport.h"
#include "host/app/Commands.h"
#include "host/publish/Publisher.h"

namespace host {
namespace {

int RunPublish(CommandContext& ctx) {
    ParsedArguments parsed = ParseArguments(ctx.args, {"--folders", "--id", "--breakpoint"});
    if (parsed.positional.size() != 2) {
        throw UsageError("usage: tessaline publish FILE DIR [--folders EXT|SUBFOLDER,...] "
                         "[--id ID] [--breakpoint ID:MINWIDTH ...]");
    }
    const std::string& file = parsed.positional[0];
    ObjectPtr object = OpenMenuOrFail(ctx.module, file);
    PublishResult result = PublishMenu(*object, parsed.positional[1], parsed.options);
    for (const std::string& warning : result.warnings) {
        std::cerr << "tessaline: warning: " << OneLine(file) << ": " << warning << "\n";
    }
    std::cout << result.index.string() << ": " << file << " published as " << parsed.options.id
              << ", " << result.fileCount << " files in the folder\n";
    // The page is written all the same: the colours are the designer's choice.
    for (const std::string& warning : result.contrastWarnings) {
        std::cerr << "tessaline: warning: " << file << ": " << warning << "\n";
    }
    return 0;
}

const CommandRegistration kPublish(
    {"publish", "FILE DIR [--folders EXT|SUBFOLDER,...] [--id ID] [--breakpoint ID:MINWIDTH ...]",
     "write a complete page with the menu into DIR (index.html and what it needs)", RunPublish});

} // namespace
} // namespace host
