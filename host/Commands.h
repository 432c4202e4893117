// The command table of the tessaline program. Each command lives in its own file and registers
// itself with a static CommandRegistration.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace host {

class ExtensionModule;

struct CommandContext {
    std::vector<std::string> args; // after the command name
    const ExtensionModule& module;
};

// A failure the user caused: printed as "tessaline: <what>" and exit status 1.
struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The usual form of a command error: the file concerned, then what is wrong.
CommandError FileError(const std::string& file, const std::string& what);

struct Command {
    std::string name;
    std::string usage;   // arguments, e.g. "FILE PNG [--size WxH]"
    std::string summary; // one line for the help text
    std::function<int(CommandContext&)> run;
};

std::vector<Command>& CommandTable();

struct CommandRegistration {
    explicit CommandRegistration(Command command);
};

} // namespace host
