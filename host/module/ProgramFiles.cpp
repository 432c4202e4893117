#include "host/module/ProgramFiles.h"

#include <winfile.h>

namespace host {

std::filesystem::path ProgramFolder() {
    // The program's own file, as Win32 names it: under Wine /proc/self/exe is Wine's loader.
    WCHAR self[4096] = {};
    GetModuleFileName(nullptr, self, 4096);
    return std::filesystem::path(PosixPathFromWindows(self)).parent_path();
}

std::filesystem::path FindFromProgram(std::initializer_list<const char*> candidates) {
    const std::filesystem::path dir = ProgramFolder();
    for (const char* candidate : candidates) {
        std::error_code ec;
        if (std::filesystem::exists(dir / candidate, ec)) {
            return (dir / candidate).lexically_normal();
        }
    }
    return {};
}

} // namespace host
