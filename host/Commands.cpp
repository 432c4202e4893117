/*
 * Keeps the one command table, created on first use so that static registrations work in whatever
 * order they run.
 */
#include "host/Commands.h"

namespace host {

std::vector<Command>& CommandTable() {
    static std::vector<Command> table;
    return table;
}

CommandRegistration::CommandRegistration(Command command) {
    CommandTable().push_back(std::move(command));
}

CommandError FileError(const std::string& file, const std::string& what) {
    return CommandError(file + ": " + what);
}

} // namespace host
