/*
 * Looks for a Wine desktop setting, first for this executable and then for the whole prefix, and
 * writes one for the executable when neither is found. A false answer leaves the current process
 * outside that desktop, so the caller goes on to RunSelfAgain, which blocks until the new run
 * ends. That run finds the stored value and gets true.
 */
#include "tools/windriver/WineDesktop.h"

#include <windows.h>

#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace windriver {

bool EnsureOwnDesktop() {
    char16_t szPath[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, szPath, MAX_PATH);
    std::u16string program(szPath);
    // Without a separator, npos + 1 wraps to 0 and the whole string stays. "C:\a\tool.exe" gives
    // program "tool.exe" and name "tool".
    program = program.substr(program.find_last_of(u"\\/") + 1);
    std::u16string name = program.substr(0, program.find(u'.'));
    std::u16string key = u"Software\\Wine\\AppDefaults\\" + program + u"\\Explorer";

    char16_t szDesktop[64] = {};
    // Counted in bytes, and overwritten by the call, hence the reset before the second query.
    DWORD cb = sizeof(szDesktop);
    if (::RegGetValueW(HKEY_CURRENT_USER, key.c_str(), u"Desktop", RRF_RT_REG_SZ, nullptr,
                       szDesktop, &cb) == ERROR_SUCCESS) {
        return true;
    }
    // A prefix whose programs all run in one virtual desktop (the tests' session) needs no
    // desktop of the program's own; starting again into a second one could wait for it forever.
    cb = sizeof(szDesktop);
    if (::RegGetValueW(HKEY_CURRENT_USER, u"Software\\Wine\\Explorer", u"Desktop", RRF_RT_REG_SZ,
                       nullptr, szDesktop, &cb) == ERROR_SUCCESS) {
        return true;
    }
    // REG_SZ sizes include the terminator: "1280x1024" takes (9 + 1) * 2 = 20 bytes.
    auto bytes = [](const std::u16string& s) { return static_cast<DWORD>((s.size() + 1) * 2); };
    const std::u16string size = u"1280x1024";
    ::RegSetKeyValueW(HKEY_CURRENT_USER, u"Software\\Wine\\Explorer\\Desktops", name.c_str(),
                      REG_SZ, size.c_str(), bytes(size));
    ::RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), u"Desktop", REG_SZ, name.c_str(),
                      bytes(name));
    return false;
}

int RunSelfAgain(const std::vector<std::string>& args) {
    Dl_info info{};
    ::dladdr(reinterpret_cast<void*>(&RunSelfAgain), &info);
    std::string loader = "/usr/lib/wine/wine64";
    // These pointers borrow from loader, info and args, which must outlive the spawn.
    std::vector<char*> argv{loader.data(), const_cast<char*>(info.dli_fname)};
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, loader.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        return 1;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

} // namespace windriver
