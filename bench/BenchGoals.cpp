/*
 * Runs the registered benchmarks through a console reporter that also keeps successful runs by
 * name, then passes them to the caller's function and reports the goals it returns. Lookups by
 * name prefix give that function its times and counters, with 0 standing for a run that was not
 * found.
 */
#include "bench/BenchGoals.h"

#include <chrono>

namespace bench {
namespace {

// The console's report, with every run kept for the goals.
class KeepingReporter : public benchmark::ConsoleReporter {
public:
    explicit KeepingReporter(Runs& runs) : m_runs(runs) {}

    void ReportRuns(const std::vector<Run>& reports) override {
        for (const Run& run : reports) {
            if (run.error_occurred) {
                m_bFailed = true;
            } else if (run.run_type == Run::RT_Iteration) {
                // An iteration run has no aggregate suffix, so this name equals run_name.str(),
                // the key Seconds looks up.
                Keep(run.benchmark_name(), run);
            } else if (run.aggregate_name == "median") {
                // A repeated benchmark that reports its aggregates only: its median stands for it.
                Keep(run.run_name.str(), run);
            }
        }
        benchmark::ConsoleReporter::ReportRuns(reports);
    }
    bool Failed() const { return m_bFailed; }

private:
    void Keep(const std::string& name, const Run& run) {
        m_runs.byName[name] = run;
        // Without iterations there is no time to divide; the run still stays findable for its
        // counters.
        if (run.iterations > 0) {
            m_runs.secondsByName[name].push_back(run.real_accumulated_time /
                                                 static_cast<double>(run.iterations));
        }
    }

    Runs& m_runs;
    bool m_bFailed = false;
};

} // namespace

const benchmark::BenchmarkReporter::Run* Runs::Find(const std::string& prefix) const {
    // Names sharing a prefix sort together, so this lands on the first of them. "BM_Load/100"
    // could therefore match "BM_Load/1000/manual_time"; ending the prefix with "/" rules that out.
    auto it = byName.lower_bound(prefix);
    if (it == byName.end() || it->first.compare(0, prefix.size(), prefix) != 0) {
        return nullptr;
    }
    return &it->second;
}

double Runs::Seconds(const std::string& prefix) const {
    const auto* run = Find(prefix);
    if (run == nullptr) {
        return 0;
    }
    auto it = secondsByName.find(run->run_name.str());
    if (it == secondsByName.end() || it->second.empty()) {
        return 0;
    }
    return Median(it->second);
}

double Runs::Counter(const std::string& prefix, const std::string& counter) const {
    const auto* run = Find(prefix);
    if (run == nullptr) {
        return 0;
    }
    auto it = run->counters.find(counter);
    return it == run->counters.end() ? 0 : it->second.value;
}

int RunWithGoals(int argc, char** argv,
                 const std::function<std::vector<Goal>(const Runs&)>& goals) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    Runs runs;
    KeepingReporter reporter(runs);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // The goals function runs even after a benchmark failed, and may time further work of its own.
    ReportGoals(goals(runs));
    return reporter.Failed() ? 1 : 0;
}

// The steady clock never goes backwards, so the difference cannot be negative.
double SecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace bench
