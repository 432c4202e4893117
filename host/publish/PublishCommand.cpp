// publish: a complete page for one menu file.
#include <iostream>
#include <optional>

#include "host/app/CommandSupport.h"
#include "host/app/Commands.h"
#include "host/menufile/MenuFile.h"
#include "host/menufile/MenuRecord.h"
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
    // The record is read once: the object loads it, and the host reads its settings from it.
    std::vector<uint8_t> record;
    ObjectPtr object = ctx.module.Create();
    // The host's reading needs nothing of the object, so it runs beside the object's loading. A
    // record it refuses is left to the publisher, which reads what the object holds instead.
    std::optional<MenuRecord> decoded;
    try {
        record = ReadFileBytes(file);
        LoadObjectBeside(*object, record, [&] {
            try {
                decoded = DecodeRecord(record);
            } catch (const std::runtime_error&) {
                // Read from the object by the publisher.
            }
        });
    } catch (const std::runtime_error& e) {
        throw FileError(file, e.what());
    }
    PublishResult result = PublishMenu(*object, parsed.positional[1], parsed.options, &record,
                                       decoded ? &*decoded : nullptr);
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
