/*
 * Runs a Python font subsetter as a child process and reports how it went. SubsetFont builds the
 * argument list, sends the child's error output to a file beside the output font, waits for it to
 * end, and sorts the result into written, missing or failed. LastLine picks from that file the
 * line that explains a failure.
 */
#include "host/publish/FontSubsetter.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <vector>

#include "host/app/Commands.h"

extern char** environ;

namespace host {
namespace fs = std::filesystem;
namespace {

// Must equal the exit code that the script below uses when an import fails.
constexpr int kNotInstalled = 3;

// fontTools' own subsetter, after a check that tells a missing package from a failed run. Its
// options follow as arguments.
constexpr char kProgram[] = R"(import sys
try:
    import brotli
    from fontTools import subset
except ImportError as e:
    sys.stderr.write("the Python module %s is not installed\n" % e.name)
    sys.exit(3)
sys.exit(subset.main(sys.argv[1:]))
)";

// The last line the subsetter wrote that says something, on one line and short.
std::string LastLine(const fs::path& file) {
    // If the file cannot be opened the loop never runs, and the result comes from an empty line.
    std::ifstream in(file, std::ios::binary);
    std::string line;
    std::string last;
    while (std::getline(in, line)) {
        if (line.find_first_not_of(" \t\r") != std::string::npos) {
            last = line;
        }
    }
    return Shown(last, false);
}

} // namespace

std::string SubsetterInterpreter() {
    const char* env = std::getenv("TESSALINE_PYTHON");
    // A variable that is set but empty counts as unset.
    return env != nullptr && *env != '\0' ? env : "/usr/bin/python3";
}

SubsetOutcome SubsetFont(const fs::path& font, const std::string& unicodes, const fs::path& out) {
    const std::string python = SubsetterInterpreter();
    // -I: the interpreter's own packages only, whatever PYTHONPATH or the user's site holds.
    std::vector<std::string> argv = {python, "-I", "-c", kProgram, font.string(),
                                     "--unicodes=" + unicodes, "--flavor=woff2",
                                     // Copyright, licence and the rest of the names stay.
                                     "--name-IDs=*", "--output-file=" + out.string()};
    // These pointers borrow the strings in argv, which must neither change nor go away before the
    // spawn.
    std::vector<char*> args;
    for (std::string& arg : argv) {
        args.push_back(arg.data());
    }
    // The spawn call finds the end of the list by this null pointer.
    args.push_back(nullptr);

    const fs::path messages = out.string() + ".messages";
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, 2, messages.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                       0600);
    pid_t pid = 0;
    // The error comes back as the return value, not through errno, so rc is what gets tested and
    // described below.
    const int rc = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);

    SubsetOutcome outcome;
    if (rc != 0) {
        outcome.result =
            rc == ENOENT ? SubsetOutcome::Result::missing : SubsetOutcome::Result::failed;
        outcome.why = Shown(python, false) + " cannot be run: " + std::strerror(rc);
        return outcome;
    }
    int status = 0;
    // A signal can interrupt the wait; it is repeated so that the child is reaped and status is
    // filled in.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Read before the removal below, whose own errors are ignored.
    const std::string said = LastLine(messages);
    std::error_code ec;
    fs::remove(messages, ec);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNotInstalled) {
        outcome.result = SubsetOutcome::Result::missing;
        outcome.why = said;
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && fs::file_size(out, ec) > 0 && !ec) {
        // Exit code 0 is not enough: the font must exist and not be empty. On an error file_size
        // returns a huge value, which is why ec is tested too.
        outcome.result = SubsetOutcome::Result::written;
    } else {
        outcome.result = SubsetOutcome::Result::failed;
        outcome.why = "the subsetter failed" + (said.empty() ? std::string() : ": " + said);
    }
    return outcome;
}

} // namespace host
