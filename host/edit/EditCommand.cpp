// tessaline edit in the native build: checks the file, then hands the editing to the Wine build's
// tessaline in a private Wine prefix, on the user's display or, for a script, a private Xvfb.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host/app/CommandSupport.h"
#include "host/app/Commands.h"
#include "host/edit/EditOptions.h"
#include "host/module/ProgramFiles.h"

extern char** environ;

namespace host {
namespace {

namespace fs = std::filesystem;

const char* const kWineLoader = "/usr/lib/wine/wine64";

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Runs a program and waits for it.
int Spawn(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    pid_t pid = 0;
    int rc = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) {
        throw CommandError("edit: cannot run " + argv[0]);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

std::string WineHost() {
    std::string path = Env("TESSALINE_WINE_HOST");
    if (path.empty()) {
        // The build tree's, or an installed tree's.
        const fs::path found = FindFromProgram(
            {"../wine/host/tessaline.exe.so", "../lib/tessaline/wine/tessaline.exe.so"});
        path = (found.empty() ? ProgramFolder() / "../wine/host/tessaline.exe.so" : found)
                   .lexically_normal()
                   .string();
    }
    if (!fs::exists(path)) {
        throw CommandError("edit: the Wine build of tessaline is missing (" + path + ")");
    }
    return path;
}

std::string PrivatePrefix() {
    std::string prefix = Env("TESSALINE_WINEPREFIX");
    if (!prefix.empty()) {
        return prefix;
    }
    std::string data = Env("XDG_DATA_HOME");
    if (data.empty()) {
        data = Env("HOME") + "/.local/share";
    }
    return data + "/tessaline/wine-prefix";
}

// The set-up the tests' prefix has too (scripts/wine-prefix): made once, under a lock, with Wine's
// output kept beside the prefix and shown only when the set-up fails.
void MakePrefixOnce(const std::string& prefix) {
    if (fs::exists(prefix + "/.tessaline-ready")) {
        return;
    }
    const fs::path script = ProgramFolder() / "../share/tessaline/scripts/wine-prefix";
    if (Spawn({script.lexically_normal().string(), prefix, prefix + ".log", "tessaline"}) != 0) {
        throw CommandError("edit: cannot make the Wine prefix in " + prefix);
    }
}

// A private X server for a scripted run without a display; stopped when this goes.
class PrivateDisplay {
public:
    PrivateDisplay() {
        int fds[2];
        if (::pipe(fds) != 0) {
            throw CommandError("edit: cannot start Xvfb");
        }
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        ::posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        char arg0[] = "Xvfb", arg1[] = "-displayfd", arg2[] = "3", arg3[] = "-screen", arg4[] = "0",
             arg5[] = "1280x1024x24", arg6[] = "-nolisten", arg7[] = "tcp";
        char* argv[] = {arg0, arg1, arg2, arg3, arg4, arg5, arg6, arg7, nullptr};
        int rc = ::posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, argv, environ);
        ::posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        std::string number;
        char ch = 0;
        while (rc == 0 && ::read(fds[0], &ch, 1) == 1 && ch != '\n') {
            number += ch;
        }
        ::close(fds[0]);
        if (rc != 0 || number.empty()) {
            throw CommandError("edit: cannot start Xvfb");
        }
        ::setenv("DISPLAY", (":" + number).c_str(), 1);
    }
    ~PrivateDisplay() {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

private:
    pid_t m_pid = 0;
};

std::string Absolute(const std::string& path) {
    return path.empty() ? path : fs::absolute(path).string();
}

int RunEdit(CommandContext& ctx) {
    EditOptions options = ParseEditOptions(ctx.args);
    // A damaged or missing file fails here, before any window and without touching the file.
    OpenMenuOrFail(ctx.module, options.file);
    for (const std::string* extra : {&options.site, &options.script}) {
        if (!extra->empty() && !std::ifstream(*extra)) {
            throw FileError(*extra, "cannot read it");
        }
    }
    std::unique_ptr<PrivateDisplay> display;
    if (Env("DISPLAY").empty()) {
        if (options.script.empty()) {
            throw CommandError("edit: no display to show the editor on (DISPLAY is not set)");
        }
        display = std::make_unique<PrivateDisplay>();
    }

    std::string host = WineHost();
    std::string prefix = PrivatePrefix();
    ::setenv("WINEPREFIX", prefix.c_str(), 1);
    ::setenv("WINEDEBUG", Env("WINEDEBUG").empty() ? "-all" : Env("WINEDEBUG").c_str(), 1);
    // Debian's Wine ships no Mono or Gecko installers; a new prefix would ask for them.
    ::setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 0);
    MakePrefixOnce(prefix);

    std::vector<std::string> argv = {kWineLoader, host, "edit", Absolute(options.file)};
    for (auto [flag, value] : {std::pair{"--site", &options.site},
                               {"--script", &options.script},
                               {"--shots", &options.shots},
                               {"--publish", &options.publish}}) {
        if (!value->empty()) {
            argv.insert(argv.end(), {flag, Absolute(*value)});
        }
    }
    argv.insert(argv.end(), options.publishArguments.begin(), options.publishArguments.end());
    return Spawn(argv);
}

CommandRegistration registration({"edit", kEditUsage,
                                  "edit the menu in the property sheet, on the display (runs the "
                                  "Wine build)",
                                  RunEdit});

} // namespace
} // namespace host
