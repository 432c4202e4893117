// link: rewrites links of a menu by their running index, as a host rewrites the links of its
// page objects (GetURLCount, SetURL). `tessaline show FILE urls` lists them in the same order.
#include <charconv>
#include <iostream>

#include "host/app/CommandSupport.h"
#include "host/app/Commands.h"
#include "host/menufile/MenuFile.h"

namespace host {
namespace {

int RunLink(CommandContext& ctx) {
    if (ctx.args.size() < 2) {
        throw UsageError("usage: tessaline link FILE INDEX=URL...");
    }
    const std::string& path = ctx.args[0];
    // Changes an object in memory and returns its bytes only after the last assignment. One bad
    // assignment throws, so the earlier ones in the same call are dropped with it.
    const auto edit = [&](const std::vector<uint8_t>& bytes) {
        ObjectPtr object = ctx.module.Create();
        LoadObject(*object, bytes);
        const int count = object->GetURLCount();
        for (size_t i = 1; i < ctx.args.size(); ++i) {
            const std::string& assignment = ctx.args[i];
            // The first '=' splits, so "2=a=b" sets link 2 to "a=b".
            size_t eq = assignment.find('=');
            int index = -1;
            const char* begin = assignment.data();
            const char* end = begin + (eq == std::string::npos ? 0 : eq);
            auto [p, ec] = std::from_chars(begin, end, index);
            // from_chars stops at the first character that is not a digit: "3x=u" yields 3 but
            // leaves p short of end, so it is refused. A negative number parses and is caught by
            // the range test below.
            if (eq == std::string::npos || eq == 0 || ec != std::errc() || p != end) {
                throw UsageError(OneLine(path) + ": expected INDEX=URL, got " + Shown(assignment));
            }
            if (index < 0 || index >= count) {
                throw FileError(path, "no link " + std::to_string(index) + " (the menu has " +
                                          std::to_string(count) + ", from 0)");
            }
            object->SetURL(index, CStringFromUtf8(assignment.substr(eq + 1)));
        }
        return StoreObject(*object);
    };
    try {
        UpdateFileLocked(path, edit);
    } catch (const CommandError&) {
        // Passes on unchanged, while other runtime errors gain the file's path.
        throw;
    } catch (const std::runtime_error& e) {
        throw FileError(path, e.what());
    }
    // The arguments include FILE, so two of them mean one link and the singular.
    std::cout << path << ": " << ctx.args.size() - 1 << " link" << (ctx.args.size() == 2 ? "" : "s")
              << " set\n";
    return 0;
}

const CommandRegistration kLink({"link", "FILE INDEX=URL...",
                                 "set menu links by index (the order of `show FILE urls`)",
                                 RunLink});

} // namespace
} // namespace host
