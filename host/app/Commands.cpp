/*
 * Keeps the program's command table and builds the texts that help and error messages show.
 * CommandRegistration objects append to the one table that CommandTable returns, and FindCommand
 * searches it from the front.
 */
#include "host/app/Commands.h"

#include <cstdio>

namespace host {

std::vector<Command>& CommandTable() {
    // Created on the first call, so static registrations in other files can run in whatever order
    // the program initialises them.
    static std::vector<Command> table;
    return table;
}

CommandRegistration::CommandRegistration(Command command) {
    CommandTable().push_back(std::move(command));
}

const Command* FindCommand(const std::string& name) {
    for (const Command& command : CommandTable()) {
        if (command.name == name) {
            // Points into the vector, so it holds only until another command is added.
            return &command;
        }
    }
    return nullptr;
}

std::string CommandHelp(const Command& command) {
    return "usage: tessaline " + command.name + " " + command.usage + "\n\n" + command.summary +
           "\n" + (command.details.empty() ? "" : "\n" + command.details);
}

CommandError FileError(const std::string& file, const std::string& what) {
    return CommandError(OneLine(file) + ": " + what);
}

// Backslashes stay as they are, so escaping a text twice gives the same result as once.
std::string OneLine(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string Shown(const std::string& value, bool quoted) {
    constexpr size_t kLongest = 60;
    // The limit counts bytes before escaping. If a two-byte character occupies bytes 59 and 60,
    // the cut moves back to 59 and drops it whole.
    std::string cut = value;
    if (cut.size() > kLongest) {
        // Not inside a UTF-8 sequence: back up to the start of a character.
        size_t end = kLongest;
        while (end > 0 && (static_cast<unsigned char>(cut[end]) & 0xC0) == 0x80) {
            --end;
        }
        cut = cut.substr(0, end) + "...";
    }
    return quoted ? "\"" + OneLine(cut) + "\"" : OneLine(cut);
}

} // namespace host
