// new, dump and set: creating, showing and editing menu files.
#include <algorithm>
#include <filesystem>
#include <iostream>

#include "host/app/CommandSupport.h"
#include "host/app/Commands.h"
#include "host/menufile/MenuFile.h"
#include "host/menufile/MenuJson.h"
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
    std::vector<std::string> files;
    bool force = false;
    for (const std::string& arg : ctx.args) {
        if (arg == "--force") {
            force = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            throw UsageError("new: unknown option " + Shown(arg) + " (usage: tessaline new " +
                             "FILE [--force])");
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() != 1) {
        throw UsageError("usage: tessaline new FILE [--force]");
    }
    const std::string& path = files[0];
    // A menu the user made is never lost by a slip: replacing one is asked for. (What is not a
    // file at all is refused in the words of the write below.)
    std::error_code ec;
    if (!force && std::filesystem::is_regular_file(path, ec)) {
        throw FileError(path, "already exists (tessaline new --force replaces it)");
    }
    ObjectPtr object = ctx.module.Create();
    Save(*object, path);
    std::vector<uint8_t> bytes = StoreObject(*object);
    std::cout << path << ": new menu, " << object->GetURLCount() << " entries, " << bytes.size()
              << " bytes\n";
    return 0;
}

int RunDump(CommandContext& ctx) {
    if (ctx.args.size() != 1) {
        throw UsageError("usage: tessaline dump FILE");
    }
    const std::string& path = ctx.args[0];
    // The record as the file holds it, once the module has taken it: its version, and the
    // breakpoints in their order, so that `load` of the text gives back the same bytes.
    std::string json;
    try {
        const std::vector<uint8_t> bytes = ReadFileBytes(path);
        // The host reads the record and writes its text without the module, beside the module's
        // own loading of the same bytes; the text is printed only once the module has taken them,
        // and its refusal is the one reported, as when the two ran one after the other.
        ObjectPtr object = ctx.module.Create();
        LoadObjectBeside(*object, bytes, [&] { json = RecordToJson(RecordOfBytes(bytes)); });
    } catch (const std::runtime_error& e) {
        throw FileError(path, e.what());
    }
    json += '\n';
    std::cout.write(json.data(), static_cast<std::streamsize>(json.size()));
    return 0;
}

// The breakpoint keys that ASSIGNMENTS remove (m_mapBreakpoints.ID= with nothing after it).
std::vector<std::u16string>
RemovedBreakpoints(const std::vector<std::pair<std::string, std::string>>& assignments) {
    const std::string prefix = "m_mapBreakpoints.";
    std::vector<std::u16string> keys;
    for (const auto& [field, value] : assignments) {
        if (value.empty() && field.size() > prefix.size() &&
            field.compare(0, prefix.size(), prefix) == 0) {
            const CString key = CStringFromUtf8(field.substr(prefix.size()));
            keys.emplace_back(key.GetString(), static_cast<size_t>(key.GetLength()));
        }
    }
    return keys;
}

int RunSet(CommandContext& ctx) {
    bool raw = false;
    std::vector<std::string> args;
    for (const std::string& arg : ctx.args) {
        if (arg == "--raw") {
            raw = true;
        } else {
            args.push_back(arg);
        }
    }
    if (args.size() < 2) {
        throw UsageError("usage: tessaline set FILE FIELD=VALUE... [--raw]");
    }
    const std::string& path = args[0];
    const auto apply = raw ? SetField : SetSetting;
    std::vector<std::pair<std::string, std::string>> assignments;
    // Every assignment is checked on a new menu's record first: a wrong name or value is the
    // command line's fault, told before the file is read.
    ObjectPtr probe = ctx.module.Create();
    MenuRecord scratch = DecodeRecord(StoreObject(*probe));
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& assignment = args[i];
        size_t eq = assignment.find('=');
        if (eq == std::string::npos || eq == 0) {
            throw UsageError(OneLine(path) + ": expected FIELD=VALUE, got " + Shown(assignment));
        }
        assignments.emplace_back(assignment.substr(0, eq), assignment.substr(eq + 1));
        try {
            apply(scratch, assignments.back().first, assignments.back().second);
        } catch (const std::invalid_argument& e) {
            throw UsageError(OneLine(path) + ": " + e.what());
        }
    }
    const std::vector<std::u16string> removed = RemovedBreakpoints(assignments);
    // Read, edit and write under the file's lock: a concurrent set waits, then edits the result.
    const auto edit = [&](const std::vector<uint8_t>& bytes) {
        MenuRecord record = LoadedRecord(ctx.module, bytes);
        for (const auto& [field, value] : assignments) {
            try {
                apply(record, field, value);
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
        std::vector<uint8_t> stored = StoreObject(*edited);
        // A loaded menu always holds its own breakpoint: removing it could not last.
        if (!removed.empty()) {
            for (const auto& [key, value] : DecodeRecord(stored).breakpoints) {
                if (std::find(removed.begin(), removed.end(), key) != removed.end()) {
                    throw FileError(path, "m_mapBreakpoints." + Utf8FromWide(key) +
                                              " cannot be removed: every menu holds its own "
                                              "breakpoint -1 (set its size instead)");
                }
            }
        }
        return stored;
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

constexpr char kSetDetails[] =
    "FIELD is a setting's field name, as tessaline dump shows it; tessaline help settings lists\n"
    "them all with their values and defaults. Enumerated settings take the names of their values\n"
    "(m_nMode=panel, m_nFontStyle=\"bold italic\") or their numbers, colours #RRGGBB (and\n"
    "transparent where the editor offers it), m_mapBreakpoints.ID=SIZE sets the font size of one\n"
    "host breakpoint and m_mapBreakpoints.ID= removes it. Values the editor or the page cannot\n"
    "show are refused; --raw stores any whole number and colour as given, as a file may hold\n"
    "them.\n";

const CommandRegistration kNew({"new", "FILE [--force]",
                                "write a new menu with the default settings (an existing file "
                                "only with --force)",
                                RunNew});
const CommandRegistration kDump({"dump", "FILE", "print the menu as JSON", RunDump});
const CommandRegistration kSet({"set", "FILE FIELD=VALUE... [--raw]",
                                "change settings by name (see tessaline help settings)", RunSet,
                                kSetDetails});

} // namespace
} // namespace host
