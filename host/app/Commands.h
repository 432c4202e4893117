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

// A failure: printed as "tessaline: <what>" and exit status 1.
struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The command line itself is wrong, as can be told before any file is read (an unknown command,
// option or field, arguments missing, too many or malformed): exit status 2.
struct UsageError : CommandError {
    using CommandError::CommandError;
};

// The usual form of a command error: the file concerned, then what is wrong.
CommandError FileError(const std::string& file, const std::string& what);

// TEXT with its control characters escaped (\n, \t, \xHH), so that it cannot break a message
// into several lines.
std::string OneLine(const std::string& text);

// A value given by the user or read from a file, as a message shows it: on one line, cut after
// its first 60 characters, and in double quotes unless a name is shown.
std::string Shown(const std::string& value, bool quoted = true);

struct Command {
    std::string name;
    std::string usage;   // arguments, e.g. "FILE PNG [--size WxH]"
    std::string summary; // one line for the help text
    std::function<int(CommandContext&)> run;
    std::string details = {}; // more lines for `tessaline COMMAND --help`, each ending in \n
};

// The command of that name, or null.
const Command* FindCommand(const std::string& name);

// What `tessaline COMMAND --help` prints: the usage line, the summary and the details.
std::string CommandHelp(const Command& command);

std::vector<Command>& CommandTable();

struct CommandRegistration {
    explicit CommandRegistration(Command command);
};

} // namespace host
