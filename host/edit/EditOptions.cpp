/*
 * Turns the arguments of the edit command into an EditOptions in one pass from left to right.
 * Publish options are collected as given and handed to ParseArguments after the loop, once the
 * file and --publish have been checked. The first problem found ends the parsing with an
 * exception.
 */
#include "host/edit/EditOptions.h"

#include "host/app/Commands.h"

namespace host {

const char* const kEditUsage = "FILE [--site SITE] [--script ACTIONS] [--shots DIR] [--publish DIR "
                               "[--folders EXT|SUBFOLDER,...] [--id ID] [--breakpoint ID:MINWIDTH "
                               "...]]";

namespace {

const std::set<std::string> kPublishOptions = {"--folders", "--id", "--breakpoint"};

} // namespace

EditOptions ParseEditOptions(const std::vector<std::string>& args) {
    EditOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Compares the whole argument, so "--site=x" matches nothing here and ends as an unknown
        // option.
        std::string* value = arg == "--site"      ? &options.site
                             : arg == "--script"  ? &options.script
                             : arg == "--shots"   ? &options.shots
                             : arg == "--publish" ? &options.publish
                                                  : nullptr;
        // "--id=5" gives "--id"; without a '=' find returns npos and name is the whole argument.
        const std::string name = arg.substr(0, arg.find('='));
        if (value != nullptr) {
            if (i + 1 == args.size()) {
                throw UsageError("edit: " + arg + " needs a value");
            }
            *value = args[++i];
        } else if (kPublishOptions.count(name) != 0) {
            options.publishArguments.push_back(arg);
            // Equal means there was no '=', so the value is the next argument: "--id 5" adds two
            // entries, "--id=5" one.
            if (name == arg) {
                if (i + 1 == args.size()) {
                    throw UsageError("edit: " + arg + " needs a value");
                }
                options.publishArguments.push_back(args[++i]);
            }
        } else if (!arg.empty() && arg[0] == '-') {
            throw UsageError("edit: unknown option " + Shown(arg, false));
        } else if (options.file.empty()) {
            options.file = arg;
        } else {
            throw UsageError("edit: one menu file at a time");
        }
    }
    if (options.file.empty()) {
        throw UsageError(std::string("usage: tessaline edit ") + kEditUsage);
    }
    if (!options.publishArguments.empty() && options.publish.empty()) {
        throw UsageError(
            "edit: " +
            options.publishArguments.front().substr(0, options.publishArguments.front().find('=')) +
            " needs --publish DIR");
    }
    // Rethrown to put "edit: " in front. UsageError is caught first so that it stays a UsageError.
    try {
        options.publishOptions = ParseArguments(options.publishArguments, kPublishOptions).options;
    } catch (const UsageError& e) {
        throw UsageError("edit: " + std::string(e.what()));
    } catch (const CommandError& e) {
        throw CommandError("edit: " + std::string(e.what()));
    }
    return options;
}

} // namespace host
