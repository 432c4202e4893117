// The Wine programs that run for one private prefix, as the launcher of tessaline edit sees and
// ends them: Wine's server, the services it starts, and the programs of editing sessions (the
// editor and the virtual desktop it shows in). A session ended by a kill leaves its desktop and
// its server behind; a new session would wait for them.
#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

namespace host {

struct WineProcess {
    pid_t pid = 0;
    std::string command;          // the command line, arguments separated by blanks
    bool bServer = false;         // Wine's server
    bool bService = false;        // a service Wine starts for the prefix (services.exe, ...)
    std::string session;          // the editing session it belongs to, if any
    unsigned long long start = 0; // when it started, in clock ticks since boot
};

// The Wine programs of ours whose WINEPREFIX is this prefix (however it is spelled).
std::vector<WineProcess> PrefixProcesses(const std::string& prefix);

// Ends what earlier sessions left in the prefix, when no session of ours runs in it: programs
// other than the server and its services (a desktop left by a killed editor), services of a
// server that is gone, and then the server itself, which may hold their state. Waits a moment for
// such programs to end by themselves first (a desktop closes shortly after its last program).
// Returns whether it found any.
bool EndLeftovers(const std::string& prefix);

// After a session ended: waits at most nMilliseconds for its programs but the server and the
// services to end by themselves (its desktop), then kills those left.
void EndSessionPrograms(const std::string& prefix, const std::string& session, int nMilliseconds);

// After the server was lost: kills every program of the prefix but a server that runs again.
void EndOrphans(const std::string& prefix);

// The prefix's server, started when none runs, so that it stays nSeconds after its last program
// (it keeps the services up for the next session). Its output goes to nLog. Returns its process
// id, or 0 when it cannot be found.
pid_t EnsureServer(const std::string& prefix, int nSeconds, int nLog);

// A lock beside the prefix that every running session holds shared; a new session that gets it
// alone knows that what it finds in the prefix was left by sessions that are gone.
class SessionLock {
public:
    explicit SessionLock(const std::string& prefix);
    ~SessionLock();
    SessionLock(const SessionLock&) = delete;
    SessionLock& operator=(const SessionLock&) = delete;

    // Whether no other session holds it (it is then held alone until Share).
    bool TryAlone();
    // Holds it shared for as long as this lives; throws CommandError when that takes more than
    // nMilliseconds (another session cleaning up that does not finish).
    void Share(int nMilliseconds);

private:
    int m_fd = -1;
};

} // namespace host
