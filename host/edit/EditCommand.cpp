// tessaline edit in the native build: checks the file and the display, then hands the editing to
// the Wine build's tessaline in a private Wine prefix, on the user's display or, for a script, a
// private Xvfb; watches the session, and says in one line when it ends other than normally.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host/app/CommandSupport.h"
#include "host/app/Commands.h"
#include "host/edit/ChildProcess.h"
#include "host/edit/ClipboardKeeper.h"
#include "host/edit/EditOptions.h"
#include "host/edit/WinePrefixProcesses.h"
#include "host/edit/XDisplay.h"
#include "host/module/ProgramFiles.h"

namespace host {
namespace {

namespace fs = std::filesystem;

const char* const kWineLoader = "/usr/lib/wine/wine64";
// How long opening the display may take, and the editor after it lost its server or display.
constexpr int kDisplayMilliseconds = 3000;
constexpr int kEndMilliseconds = 3000;
// How long the prefix's server, and with it the clipboard, lasts after the last session.
constexpr int kClipboardSeconds = 600;

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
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

// Wine takes only an absolute path; the processes of the prefix are found by it.
std::string PrivatePrefix() {
    std::string prefix = Env("TESSALINE_WINEPREFIX");
    if (prefix.empty()) {
        std::string data = Env("XDG_DATA_HOME");
        if (data.empty()) {
            data = Env("HOME") + "/.local/share";
        }
        prefix = data + "/tessaline/wine-prefix";
    }
    return fs::weakly_canonical(fs::absolute(prefix)).string();
}

int ClipboardSeconds() {
    std::string value = Env("TESSALINE_CLIPBOARD_SECONDS");
    return value.empty() ? kClipboardSeconds : std::max(1, std::atoi(value.c_str()));
}

// The set-up the tests' prefix has too (scripts/wine-prefix): made once, under a lock, with Wine's
// output kept beside the prefix and shown only when the set-up fails.
void MakePrefixOnce(const std::string& prefix) {
    const fs::path script = ProgramFolder() / "../share/tessaline/scripts/wine-prefix";
    ChildOptions options;
    options.nStdout = 2;
    options.nStderr = 2;
    if (RunChild({script.lexically_normal().string(), prefix, prefix + ".log", "tessaline"},
                 options, 300000) != 0) {
        throw CommandError("edit: cannot make the Wine prefix in " + prefix);
    }
}

// A private X server for a scripted run without a display; it ends with us.
class PrivateDisplay {
public:
    PrivateDisplay() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            throw CommandError("edit: cannot start Xvfb");
        }
        ChildOptions options;
        options.nFd3 = fds[1];
        m_pid = StartChild(
            {"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
            options);
        ::close(fds[1]);
        std::string number;
        pollfd fd{fds[0], POLLIN, 0};
        char ch = 0;
        while (::poll(&fd, 1, 10000) > 0 && ::read(fds[0], &ch, 1) == 1 && ch != '\n') {
            number += ch;
        }
        ::close(fds[0]);
        if (number.empty()) {
            throw CommandError("edit: the private X server (Xvfb) gave no display");
        }
        m_name = ":" + number;
        ::setenv("DISPLAY", m_name.c_str(), 1);
    }
    ~PrivateDisplay() { KillChild(m_pid); }
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

private:
    pid_t m_pid = 0;
    std::string m_name;
};

// The editor's output: its own lines, and Wine's, which go to the log unless WINEDEBUG asks for
// them. Wine's programs that outlive the editor hold the same pipes, so nothing waits for their
// end.
class OutputRelay {
public:
    OutputRelay(int nLog, bool bQuiet) : m_nLog(nLog), m_bQuiet(bQuiet) {
        for (Stream& stream : m_streams) {
            int fds[2];
            if (::pipe2(fds, O_CLOEXEC) != 0) {
                throw CommandError("edit: cannot make a pipe");
            }
            stream.nRead = fds[0];
            stream.nWrite = fds[1];
        }
        m_streams[0].nTo = 1;
        m_streams[1].nTo = 2;
    }
    ~OutputRelay() {
        for (Stream& stream : m_streams) {
            ::close(stream.nRead);
            CloseWrite(stream);
        }
    }
    OutputRelay(const OutputRelay&) = delete;
    OutputRelay& operator=(const OutputRelay&) = delete;

    int Stdout() const { return m_streams[0].nWrite; }
    int Stderr() const { return m_streams[1].nWrite; }
    // Once the editor has them.
    void Started() {
        for (Stream& stream : m_streams) {
            CloseWrite(stream);
        }
    }

    // Passes on what came within nMilliseconds; whether anything came.
    bool Pump(int nMilliseconds) {
        pollfd fds[2] = {{m_streams[0].nRead, POLLIN, 0}, {m_streams[1].nRead, POLLIN, 0}};
        if (::poll(fds, 2, nMilliseconds) <= 0) {
            return false;
        }
        bool bAny = false;
        for (int i = 0; i < 2; ++i) {
            if ((fds[i].revents & POLLIN) == 0) {
                continue;
            }
            char buffer[4096];
            ssize_t n = ::read(fds[i].fd, buffer, sizeof(buffer));
            if (n > 0) {
                bAny = true;
                m_streams[i].pending.append(buffer, static_cast<size_t>(n));
                Lines(m_streams[i], false);
            }
        }
        return bAny;
    }
    // Passes on what is left, waiting only while more comes.
    void Finish() {
        while (Pump(200)) {
        }
        for (Stream& stream : m_streams) {
            Lines(stream, true);
        }
    }

private:
    struct Stream {
        int nRead = -1, nWrite = -1, nTo = -1;
        std::string pending;
    };

    static void CloseWrite(Stream& stream) {
        if (stream.nWrite >= 0) {
            ::close(stream.nWrite);
            stream.nWrite = -1;
        }
    }

    void Lines(Stream& stream, bool bAll) {
        size_t end = 0;
        while ((end = stream.pending.find('\n')) != std::string::npos ||
               (bAll && !stream.pending.empty())) {
            std::string line = stream.pending.substr(0, end == std::string::npos ? end : end + 1);
            stream.pending.erase(0, line.size());
            // Standard output carries only what the editor prints; on the error stream, its own
            // lines start with the program's name.
            bool bOurs = stream.nTo == 1 || line.rfind("tessaline", 0) == 0;
            Write(bOurs || !m_bQuiet ? stream.nTo : m_nLog, line);
        }
    }

    static void Write(int fd, const std::string& text) {
        for (size_t done = 0; fd >= 0 && done < text.size();) {
            ssize_t n = ::write(fd, text.data() + done, text.size() - done);
            if (n <= 0) {
                return;
            }
            done += static_cast<size_t>(n);
        }
    }

    int m_nLog;
    bool m_bQuiet;
    Stream m_streams[2];
};

// What Wine prints that is not asked for goes here, beside the prefix; it is kept small.
int OpenLog(const std::string& prefix) {
    std::string path = prefix + "-session.log";
    struct stat st {};
    int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC;
    if (::stat(path.c_str(), &st) == 0 && st.st_size > (1 << 20)) {
        flags |= O_TRUNC;
    }
    return ::open(path.c_str(), flags, 0644);
}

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
    std::unique_ptr<PrivateDisplay> privateDisplay;
    if (Env("DISPLAY").empty()) {
        if (options.script.empty()) {
            throw CommandError("edit: no display to show the editor on (DISPLAY is not set)");
        }
        privateDisplay = std::make_unique<PrivateDisplay>();
    }
    // Wine would wait without end for a display that is not there.
    std::string display = Env("DISPLAY");
    CheckDisplay(display, kDisplayMilliseconds);
    DisplayConnection displayWatch(display);

    std::string host = WineHost();
    std::string prefix = PrivatePrefix();
    ::setenv("WINEPREFIX", prefix.c_str(), 1);
    bool bQuiet = Env("WINEDEBUG").empty();
    ::setenv("WINEDEBUG", bQuiet ? "-all" : Env("WINEDEBUG").c_str(), 1);
    // Debian's Wine ships no Mono or Gecko installers; a new prefix would ask for them.
    ::setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 0);
    // Marks the programs of this session, so that what it leaves is found when it ends.
    std::string session = std::to_string(::getpid());
    ::setenv("TESSALINE_EDIT_SESSION", session.c_str(), 1);
    MakePrefixOnce(prefix);

    SessionLock lock(prefix);
    if (lock.TryAlone()) {
        EndLeftovers(prefix);
    }
    lock.Share(30000);
    int log = OpenLog(prefix);
    struct LogCloser {
        int fd;
        ~LogCloser() { ::close(fd); }
    } logCloser{log};
    pid_t server = EnsureServer(prefix, ClipboardSeconds(), log);
    // A private display ends with the session, and its clipboard with it.
    if (!privateDisplay) {
        KeepClipboard(display, prefix, ClipboardSeconds());
    }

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
    OutputRelay relay(log, bQuiet);
    ChildOptions editorOptions;
    editorOptions.nStdout = relay.Stdout();
    editorOptions.nStderr = relay.Stderr();
    pid_t editor = StartChild(argv, editorOptions);
    relay.Started();

    int status = 0;
    bool bLostServer = false, bLostDisplay = false;
    while (!ChildEnded(editor, &status)) {
        relay.Pump(100);
        bLostServer = bLostServer || (server != 0 && !ProcessRuns(server));
        bLostDisplay = bLostDisplay || displayWatch.Lost();
        if (bLostServer || bLostDisplay) {
            // Without them the editor cannot go on; it ends by itself, or is ended.
            if (!WaitForChild(editor, kEndMilliseconds, &status)) {
                KillChild(editor);
            }
            break;
        }
    }
    // The editor may end just before its server or display is seen to be gone.
    bLostServer = bLostServer || (server != 0 && !ProcessRuns(server));
    bLostDisplay = bLostDisplay || displayWatch.Lost();
    relay.Finish();
    if (bLostServer) {
        EndOrphans(prefix);
    } else {
        // Its desktop closes by itself a moment after the editor; the display stays up until.
        EndSessionPrograms(prefix, session, kEndMilliseconds);
    }
    if (bLostDisplay) {
        throw CommandError("edit: lost the display " + DisplayWords(display) +
                           "; nothing more was saved");
    }
    if (bLostServer) {
        throw CommandError("edit: lost the Wine server of " + prefix + "; nothing more was saved");
    }
    if (WIFSIGNALED(status)) {
        throw CommandError("edit: the editor was ended by signal " +
                           std::to_string(WTERMSIG(status)) + "; nothing more was saved");
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

CommandRegistration registration({"edit", kEditUsage,
                                  "edit the menu in the property sheet, on the display (runs the "
                                  "Wine build)",
                                  RunEdit});

} // namespace
} // namespace host
