// The programs that tessaline edit starts: a private X server, Wine's server and the editor. Each
// is started with none of our descriptors but those it is given, and, unless it is to outlive us,
// ends when we do, however we end (a kill -9 included).
#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

namespace host {

struct ChildOptions {
    // Where the child's standard output and error go: a descriptor of ours, or -1 for /dev/null.
    int nStdout = -1;
    int nStderr = -1;
    // A descriptor of ours that the child gets as descriptor 3 (Xvfb's -displayfd), or -1.
    int nFd3 = -1;
    // Ends with this program (it is killed when we end); otherwise it runs on in a session of its
    // own.
    bool bEndsWithUs = true;
};

// Starts argv[0] (found on PATH) with these arguments; its process id. Throws CommandError when
// it cannot be started.
pid_t StartChild(const std::vector<std::string>& argv, const ChildOptions& options);

// Waits at most nMilliseconds for the child to end: true and its wait status when it did.
bool WaitForChild(pid_t pid, int nMilliseconds, int* pStatus);

// Whether the child has ended (and its wait status), without waiting.
bool ChildEnded(pid_t pid, int* pStatus);

// Kills the child and waits for it.
void KillChild(pid_t pid);

// Runs the program to its end, but for at most nMilliseconds (then it is killed); its exit status,
// or -1 when it did not end in time or was killed.
int RunChild(const std::vector<std::string>& argv, const ChildOptions& options, int nMilliseconds);

// Whether the process (any of ours, not only a child) still runs.
bool ProcessRuns(pid_t pid);

} // namespace host
