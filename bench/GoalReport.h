// How every benchmark program reports its goals: a line each on the console, and a row each
// appended to the file named by $TESSALINE_BENCH_GOALS, from which `make bench` prints one table.
// Free of Google Benchmark, so that the editor's benchmarks in the Wine build report the same way.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct Goal {
    std::string measure; // what is measured, as the table shows it
    double value;        // the measured ratio (or count)
    double limit;        // met when value <= limit
    std::string unit;    // what value counts, e.g. "x pugixml"
};

void ReportGoals(const std::vector<Goal>& goals);

// The middle one of the times (of an even number, the upper of the two middle ones).
double Median(std::vector<double> times);

} // namespace bench
