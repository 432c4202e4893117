/*
 * Starts child processes, waits for them with a time limit and kills them. RunChild joins the
 * steps: StartChild forks and executes, WaitForChild polls ChildEnded until the deadline, and
 * KillChild ends and reaps a child that overran. A child's exit status can be collected only once,
 * so whichever call reaps it must keep the status.
 */
#include "host/edit/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <ctime>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host/app/Commands.h"

namespace host {
namespace {

void SleepMilliseconds(int n) {
    // nanosleep needs the nanoseconds below one second: 1500 becomes 1 s and 500000000 ns.
    timespec ts{n / 1000, (n % 1000) * 1000000L};
    ::nanosleep(&ts, nullptr);
}

long long NowMilliseconds() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

} // namespace

pid_t StartChild(const std::vector<std::string>& argv, const ChildOptions& options) {
    // The argument array is built before the fork because allocating memory in the child may not
    // be safe. Its pointers borrow from argv, which must outlive the exec.
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    pid_t parent = ::getpid();
    pid_t pid = ::fork();
    if (pid < 0) {
        throw CommandError("edit: cannot start " + argv[0]);
    }
    if (pid == 0) {
        // Only calls that are safe between fork and exec from here on.
        if (options.bEndsWithUs) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            // If the parent died before prctl took effect, no death signal would come; a changed
            // parent id reveals that.
            if (::getppid() != parent) {
                ::_exit(127);
            }
        } else {
            ::setsid();
        }
        int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(options.nStdout >= 0 ? options.nStdout : null, 1);
        ::dup2(options.nStderr >= 0 ? options.nStderr : null, 2);
        // Descriptor 3 is kept only when the caller supplies one; closing then starts at 4 instead
        // of 3.
        if (options.nFd3 >= 0) {
            ::dup2(options.nFd3, 3);
        }
        ::close_range(options.nFd3 >= 0 ? 4 : 3, ~0U, 0);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    return pid;
}

bool ChildEnded(pid_t pid, int* pStatus) {
    int status = 0;
    pid_t rc = ::waitpid(pid, &status, WNOHANG);
    // ECHILD means there is no such child left to wait for, which counts as ended with status 0.
    if (rc == pid || (rc < 0 && errno == ECHILD)) {
        if (pStatus != nullptr) {
            *pStatus = rc == pid ? status : 0;
        }
        return true;
    }
    return false;
}

bool WaitForChild(pid_t pid, int nMilliseconds, int* pStatus) {
    long long deadline = NowMilliseconds() + nMilliseconds;
    // The child is checked before the clock, so even a limit of 0 notices one that has already
    // ended.
    while (!ChildEnded(pid, pStatus)) {
        if (NowMilliseconds() >= deadline) {
            return false;
        }
        SleepMilliseconds(10);
    }
    return true;
}

void KillChild(pid_t pid) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

int RunChild(const std::vector<std::string>& argv, const ChildOptions& options, int nMilliseconds) {
    pid_t pid = StartChild(argv, options);
    int status = 0;
    if (!WaitForChild(pid, nMilliseconds, &status)) {
        KillChild(pid);
        return -1;
    }
    // A result of -1 stands for a timeout as well as for death by a signal; 127 is also what
    // StartChild's child returns when exec fails.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool ProcessRuns(pid_t pid) {
    // Signal 0 only tests for existence. Ids of 0 or below are refused first, since kill would
    // take them as process groups.
    if (pid <= 0 || (::kill(pid, 0) != 0 && errno == ESRCH)) {
        return false;
    }
    // A child of ours that has ended but was not waited for is no longer running.
    int status = 0;
    return ::waitpid(pid, &status, WNOHANG) == 0 || errno == ECHILD;
}

} // namespace host
