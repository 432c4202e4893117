// Goals that the benchmarks are held to. Each benchmark program runs its benchmarks, works out
// the ratios its goals are stated in from the times of that one run, and reports them as every
// benchmark program does (bench/GoalReport.h).
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench/GoalReport.h"

namespace bench {

// The runs of one program by benchmark name ("BM_Load/1000/manual_time").
class Runs {
public:
    // Seconds per iteration of the run whose name begins with prefix, the median of its
    // repetitions when it was repeated; 0 when there is none.
    double Seconds(const std::string& prefix) const;
    // A counter of that run; 0 when there is none.
    double Counter(const std::string& prefix, const std::string& counter) const;

    std::map<std::string, benchmark::BenchmarkReporter::Run> byName; // the last repetition
    std::map<std::string, std::vector<double>> secondsByName;        // every repetition's

private:
    const benchmark::BenchmarkReporter::Run* Find(const std::string& prefix) const;
};

// Runs the registered benchmarks, then reports the goals computed from their runs. Returns the
// program's exit status (not 0 only when a benchmark failed to run, not when a goal is missed).
int RunWithGoals(int argc, char** argv, const std::function<std::vector<Goal>(const Runs&)>& goals);

// Seconds of a piece of work, for benchmarks whose setup and teardown must stay untimed.
double SecondsOf(const std::function<void()>& work);

} // namespace bench
