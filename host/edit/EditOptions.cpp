#include "host/edit/EditOptions.h"

#include "host/app/Commands.h"

namespace host {

const char* const kEditUsage = "FILE [--site SITE] [--script ACTIONS] [--shots DIR]";

EditOptions ParseEditOptions(const std::vector<std::string>& args) {
    EditOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string* value = arg == "--site"     ? &options.site
                             : arg == "--script" ? &options.script
                             : arg == "--shots"  ? &options.shots
                                                 : nullptr;
        if (value != nullptr) {
            if (i + 1 == args.size()) {
                throw UsageError("edit: " + arg + " needs a value");
            }
            *value = args[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            throw UsageError("edit: unknown option " + arg);
        } else if (options.file.empty()) {
            options.file = arg;
        } else {
            throw UsageError("edit: one menu file at a time");
        }
    }
    if (options.file.empty()) {
        throw UsageError(std::string("usage: tessaline edit ") + kEditUsage);
    }
    return options;
}

} // namespace host
