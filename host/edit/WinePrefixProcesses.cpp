/*
 * Finds the Wine processes of a prefix by scanning /proc, and starts a server or ends chosen
 * groups of processes from what it finds. PrefixProcesses marks each process as server, service or
 * neither, and the other functions filter on those marks. A list is only a snapshot, so
 * EndLeftovers scans again before its final kill. SessionLock stands apart from the scan: it is a
 * file lock beside the prefix that can be held alone or shared.
 */
#include "host/edit/WinePrefixProcesses.h"

#include <algorithm>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/app/Commands.h"
#include "host/edit/ChildProcess.h"

namespace host {
namespace {

namespace fs = std::filesystem;

const char* const kWineServer = "/usr/lib/wine/wineserver";
// Kept in lower case because PrefixProcesses lowers a program's name before it searches here.
const char* const kServices[] = {"services.exe", "winedevice.exe", "plugplay.exe", "svchost.exe",
                                 "rpcss.exe"};

// Reads to the end instead of asking for the size, which /proc reports as zero. A file that cannot
// be opened gives an empty string.
std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A closing null adds no empty part, but an empty argument between two others is kept.
std::vector<std::string> SplitNul(const std::string& text) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, '\0');) {
        parts.push_back(part);
    }
    return parts;
}

// Compares device and inode, so a symbolic link or another spelling of the path still matches.
bool SameFile(const std::string& a, const struct stat& b) {
    struct stat sa {};
    return ::stat(a.c_str(), &sa) == 0 && sa.st_dev == b.st_dev && sa.st_ino == b.st_ino;
}

void SleepMilliseconds(int n) {
    timespec ts{n / 1000, (n % 1000) * 1000000L};
    ::nanosleep(&ts, nullptr);
}

// Waits at most nMilliseconds for all of them to end; those still running.
std::vector<WineProcess> WaitForEnd(std::vector<WineProcess> processes, int nMilliseconds) {
    for (int waited = 0;; waited += 50) {
        // Runs before the time is tested, so even a limit of 0 drops processes that have already
        // ended. A limit of 3000 allows 60 sleeps of 50 ms.
        std::erase_if(processes, [](const WineProcess& p) { return !ProcessRuns(p.pid); });
        if (processes.empty() || waited >= nMilliseconds) {
            return processes;
        }
        SleepMilliseconds(50);
    }
}

void KillAll(const std::vector<WineProcess>& processes) {
    for (const WineProcess& p : processes) {
        ::kill(p.pid, SIGKILL);
    }
    // SIGKILL may take effect after kill returns; this gives the processes up to two seconds to go
    // before the caller continues.
    WaitForEnd(processes, 2000);
}

} // namespace

std::vector<WineProcess> PrefixProcesses(const std::string& prefix) {
    std::vector<WineProcess> found;
    struct stat target {};
    if (::stat(prefix.c_str(), &target) != 0) {
        return found;
    }
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc", ec)) {
        std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        pid_t pid = static_cast<pid_t>(std::stol(name));
        if (pid == ::getpid()) {
            continue;
        }
        std::string dir = entry.path().string();
        WineProcess process;
        bool bOurs = false;
        // The offsets 11 and 23 below are the lengths of the two variable names including their
        // equals sign.
        for (const std::string& var : SplitNul(ReadWhole(dir + "/environ"))) {
            if (var.rfind("WINEPREFIX=", 0) == 0) {
                bOurs = SameFile(var.substr(11), target);
            } else if (var.rfind("TESSALINE_EDIT_SESSION=", 0) == 0) {
                process.session = var.substr(23);
            }
        }
        // Only Wine's own programs (the loader, its preloader, the server): an X server started
        // with the same environment is not one of them.
        std::string exe = fs::read_symlink(dir + "/exe", ec).filename().string();
        // An exe link that cannot be read gives an empty name, which is skipped here too.
        if (!bOurs || exe.rfind("wine", 0) != 0) {
            continue;
        }
        process.pid = pid;
        std::vector<std::string> args = SplitNul(ReadWhole(dir + "/cmdline"));
        for (const std::string& arg : args) {
            process.command += (process.command.empty() ? "" : " ") + arg;
        }
        process.bServer = exe.rfind("wineserver", 0) == 0;
        std::string program = args.empty() ? "" : args[0];
        // Without a separator, npos + 1 wraps to 0 and the whole name is kept. A path ending in
        // \Services.exe becomes services.exe after the next step.
        program = program.substr(program.find_last_of("\\/") + 1);
        std::transform(program.begin(), program.end(), program.begin(), ::tolower);
        process.bService =
            std::find(std::begin(kServices), std::end(kServices), program) != std::end(kServices);
        // The start time is the 22nd field; the second, the command name, may hold blanks.
        std::string stat = ReadWhole(dir + "/stat");
        // The last ')' ends the command name, which may itself contain one. Two characters further
        // on is field 3, so in "42 (a b) S 1" the first field read is S, and the count starts at
        // 3.
        std::istringstream fields(stat.substr(stat.rfind(')') + 2));
        std::string field;
        for (int i = 3; i <= 22 && fields >> field; ++i) {
            if (i == 22) {
                process.start = std::stoull(field);
            }
        }
        if (!stat.empty()) {
            found.push_back(process);
        }
    }
    return found;
}

bool EndLeftovers(const std::string& prefix) {
    std::vector<WineProcess> all = PrefixProcesses(prefix);
    auto server = std::find_if(all.begin(), all.end(), [](const auto& p) { return p.bServer; });
    // With no server this is the largest value, so services count as older and are left over. With
    // a server started at tick 500, a service from 450 is left over and one from 520 stays.
    unsigned long long serverStart = server == all.end() ? ~0ULL : server->start;
    std::vector<WineProcess> leftovers;
    for (const WineProcess& p : all) {
        // Services stay up with their server; those of a server that is gone, or older than the
        // server that runs, serve nobody.
        if (!p.bServer && (!p.bService || p.start < serverStart)) {
            leftovers.push_back(p);
        }
    }
    // A server running with just its own services lands here and is left up.
    if (leftovers.empty()) {
        return false;
    }
    leftovers = WaitForEnd(leftovers, 3000);
    if (leftovers.empty()) {
        return true;
    }
    // The iterator points into all, which must stay unchanged until this test.
    if (server != all.end()) {
        ChildOptions quiet;
        RunChild({kWineServer, "-k"}, quiet, 5000);
    }
    // Scans afresh because the server's end may have taken others with it, and because services
    // that were not leftovers must go now as well.
    KillAll(PrefixProcesses(prefix));
    return true;
}

void EndSessionPrograms(const std::string& prefix, const std::string& session, int nMilliseconds) {
    std::vector<WineProcess> programs;
    for (const WineProcess& p : PrefixProcesses(prefix)) {
        // A process without the session variable has an empty session, so a non-empty argument
        // does not match it.
        if (p.session == session && !p.bServer && !p.bService) {
            programs.push_back(p);
        }
    }
    KillAll(WaitForEnd(programs, nMilliseconds));
}

void EndOrphans(const std::string& prefix) {
    std::vector<WineProcess> orphans = PrefixProcesses(prefix);
    std::erase_if(orphans, [](const WineProcess& p) { return p.bServer; });
    KillAll(orphans);
}

pid_t EnsureServer(const std::string& prefix, int nSeconds, int nLog) {
    auto find = [&prefix] {
        for (const WineProcess& p : PrefixProcesses(prefix)) {
            if (p.bServer) {
                return p.pid;
            }
        }
        return pid_t{0};
    };
    if (pid_t pid = find()) {
        return pid;
    }
    // It runs on after us, in a session of its own, with none of our descriptors but the log.
    ChildOptions options;
    options.nStdout = nLog;
    options.nStderr = nLog;
    options.bEndsWithUs = false;
    RunChild({kWineServer, "-p" + std::to_string(nSeconds)}, options, 10000);
    // wineserver moves to the background under another process id, so the id comes from a new
    // scan.
    return find();
}

SessionLock::SessionLock(const std::string& prefix) {
    // A flock lasts while any copy of its descriptor is open. O_CLOEXEC keeps programs started
    // from here from holding the lock after this object is gone.
    m_fd = ::open((prefix + ".sessions").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (m_fd < 0) {
        throw CommandError("edit: cannot open the lock beside the Wine prefix " + prefix);
    }
}

SessionLock::~SessionLock() {
    ::close(m_fd);
}

bool SessionLock::TryAlone() {
    return ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
}

void SessionLock::Share(int nMilliseconds) {
    // After a successful TryAlone this turns the exclusive hold into a shared one. It polls
    // without blocking so that the time limit can apply.
    for (int waited = 0; ::flock(m_fd, LOCK_SH | LOCK_NB) != 0; waited += 50) {
        if (waited >= nMilliseconds) {
            throw CommandError("edit: another session of the Wine prefix did not finish its "
                               "start in " +
                               std::to_string(nMilliseconds / 1000) + " s");
        }
        SleepMilliseconds(50);
    }
}

} // namespace host
