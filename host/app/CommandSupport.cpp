/*
 * Helpers for commands: one turns a failure to open a menu into an error that names the file, the
 * other prints text ending in a line break.
 */
#include "host/app/CommandSupport.h"

#include <iostream>

#include "host/app/Commands.h"
#include "host/menufile/MenuFile.h"

namespace host {

ObjectPtr OpenMenuOrFail(const ExtensionModule& module, const std::string& path) {
    try {
        return OpenMenu(module, path);
    } catch (const std::runtime_error& e) {
        throw FileError(path, e.what());
    }
}

void PrintLine(const std::string& text) {
    std::cout << text;
    if (text.empty() || text.back() != '\n') {
        std::cout << '\n';
    }
}

} // namespace host
