// `tessaline load` of a 100,000-entry menu's JSON (as `dump` prints it) against `dump` of the same
// menu, each a whole process: the two run in turn, pair by pair, and the goal is stated in the
// median of the pair ratios (load time / dump time), so that a drift of the machine's speed does
// not bias it. Goal: reading the text back costs at most twice printing it.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/GoalReport.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kPairs = 15;

// Runs tessaline with ARGS, its output into OUT; the seconds it took, or a negative value when it
// failed.
double Run(std::vector<std::string> args, const std::string& out) {
    args.insert(args.begin(), TESSALINE_EXE);
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = -1;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0) {
        waitpid(pid, &status, 0);
    }
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&files);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return -1;
    }
    return std::chrono::duration<double>(end - start).count();
}

// 1,000 sections of 99 pages each, every page with a link, a target and an icon.
std::string MenuText() {
    std::string json = "{\"m_items\": [";
    for (int section = 0; section < 1000; ++section) {
        json += section ? ",\n" : "\n";
        json += "{\"m_strText\": \"Section " + std::to_string(section) + "\", \"m_children\": [";
        for (int page = 0; page < 99; ++page) {
            const std::string n = std::to_string(section * 100 + page);
            json += page ? "," : "";
            json += "{\"m_strText\": \"Page " + n + "\", \"m_strURL\": \"pages/page" + n +
                    ".html\", \"m_strTarget\": \"_self\", \"m_strIcon\": \"file-o\"}";
        }
        json += "]}";
    }
    return json + "]}\n";
}

} // namespace

int main() {
    char pattern[] = "/tmp/bench-load.XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        std::perror("bench_load");
        return 1;
    }
    const fs::path dir = pattern;
    const std::string menu = (dir / "menu.tsl").string(), loaded = (dir / "loaded.tsl").string();
    const std::string json = (dir / "menu.json").string(), out = (dir / "out.txt").string();
    std::ofstream(dir / "generated.json") << MenuText();
    // The text loaded is the one dump prints.
    bool ok = Run({"load", menu, (dir / "generated.json").string()}, out) >= 0 &&
              Run({"dump", menu}, json) >= 0 && Run({"load", loaded, json}, out) >= 0;
    std::vector<double> loads, dumps, ratios;
    for (int i = 0; ok && i < kPairs; ++i) {
        const double load = Run({"load", loaded, json}, out);
        const double dump = Run({"dump", menu}, out);
        ok = load > 0 && dump > 0;
        loads.push_back(load);
        dumps.push_back(dump);
        ratios.push_back(load / dump);
    }
    std::error_code ec;
    const uintmax_t jsonBytes = fs::file_size(json, ec);
    fs::remove_all(dir, ec);
    if (!ok) {
        std::fprintf(stderr, "bench_load: tessaline load or dump failed\n");
        return 1;
    }
    std::printf("load of a 100,000-entry menu's JSON (%ju bytes): median %.1f ms; dump: median "
                "%.1f ms; %d pairs\n",
                jsonBytes, bench::Median(loads) * 1000, bench::Median(dumps) * 1000, kPairs);
    bench::ReportGoals({{"load of a 100,000-entry menu's JSON, whole process",
                         bench::Median(ratios), 2, "x dump"}});
    return 0;
}
