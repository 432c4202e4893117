// new, dump and set: creating, showing and editing menu files.
#include <iostream>

#include "host/app/CommandSupport.h"
#include "host/app/Commands.h"
#include "host/menufile/MenuFile.h"
#include "host/menufile/MenuRecord.h"
#include "host/module/ExtensionModule.h"

namespace host {
namespace {

void Save(ExtensionObject& object, const std::string& path) {
    try {
        WriteFileAtomically(path, StoreObject(object));
    } catch (const std::runtime_error& e) {
        throw FileError(path, e.what());
    }
}

// The record that the object holds once it has loaded the bytes, as it stores it. The object
// is let go before the record is read, so that a large menu is held in one form at a time.
MenuRecord LoadedRecord(const ExtensionModule& module, const std::vector<uint8_t>& bytes) {
    ObjectPtr object = module.Create();
    LoadObject(*object, bytes);
    std::vector<uint8_t> stored = StoreObject(*object);
    object.reset();
    return DecodeRecord(stored);
}

int RunNew(CommandContext& ctx) {
    if (ctx.args.size() != 1) {
        throw CommandError("usage: tessaline new FILE");
    }
    ObjectPtr object = ctx.module.Create();
    Save(*object, ctx.args[0]);
    std::vector<uint8_t> bytes = StoreObject(*object);
    std::cout << ctx.args[0] << ": new menu, " << object->GetURLCount() << " entries, "
              << bytes.size() << " bytes\n";
    return 0;
}

int RunDump(CommandContext& ctx) {
    if (ctx.args.size() != 1) {
        throw CommandError("usage: tessaline dump FILE");
    }
    ObjectPtr object = OpenMenuOrFail(ctx.module, ctx.args[0]);
    std::cout << RecordToJson(DecodeRecord(StoreObject(*object))) << "\n";
    return 0;
}

int RunSet(CommandContext& ctx) {
    if (ctx.args.size() < 2) {
        throw CommandError("usage: tessaline set FILE FIELD=VALUE...");
    }
    const std::string& path = ctx.args[0];
    std::vector<std::pair<std::string, std::string>> assignments;
    for (size_t i = 1; i < ctx.args.size(); ++i) {
        const std::string& assignment = ctx.args[i];
        size_t eq = assignment.find('=');
        if (eq == std::string::npos || eq == 0) {
            throw FileError(path, "expected FIELD=VALUE, got " + Shown(assignment));
        }
        assignments.emplace_back(assignment.substr(0, eq), assignment.substr(eq + 1));
    }
    // Read, edit and write under the file's lock: a concurrent set waits, then edits the result.
    const auto edit = [&](const std::vector<uint8_t>& bytes) {
        MenuRecord record = LoadedRecord(ctx.module, bytes);
        for (const auto& [field, value] : assignments) {
            try {
                SetField(record, field, value);
            } catch (const std::invalid_argument& e) {
                throw FileError(path, e.what());
            }
        }
        // The edited record goes through the object, which stores what it really holds.
        // A large menu is held in one form at a time: each is let go once the next is made.
        std::vector<uint8_t> encoded = EncodeRecord(record);
        record = MenuRecord();
        ObjectPtr edited = ctx.module.Create();
        LoadObject(*edited, encoded);
        encoded = {};
        return StoreObject(*edited);
    };
    try {
        UpdateFileLocked(path, edit);
    } catch (const CommandError&) {
        throw;
    } catch (const std::runtime_error& e) {
        throw FileError(path, e.what());
    }
    std::cout << path << ": " << assignments.size() << " field"
              << (assignments.size() == 1 ? "" : "s") << " set\n";
    return 0;
}

const CommandRegistration kNew({"new", "FILE", "write a new menu with the default settings",
                                RunNew});
const CommandRegistration kDump({"dump", "FILE", "print the menu as JSON", RunDump});
const CommandRegistration kSet({"set", "FILE FIELD=VALUE...",
                                "change settings (colours as #RRGGBB or transparent)", RunSet});

} // namespace
} // namespace host
