/*
 * Judges goals against their limits, printing each verdict and optionally appending it to a
 * tab-separated file, and reduces repeated timings to their median.
 */
#include "bench/GoalReport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace bench {

void ReportGoals(const std::vector<Goal>& goals) {
    const char* path = std::getenv("TESSALINE_BENCH_GOALS");
    std::ofstream table;
    if (path != nullptr && *path != '\0') {
        table.open(path, std::ios::app);
    }
    for (const Goal& goal : goals) {
        // A missing time arrives as 0, and 0/0 as NaN; neither is above 0, so it cannot pass.
        const bool bMet = goal.value > 0 && goal.value <= goal.limit;
        std::printf("goal  %-58s %10.3g %-16s (at most %g) %s\n", goal.measure.c_str(), goal.value,
                    goal.unit.c_str(), goal.limit, bMet ? "met" : "NOT MET");
        if (table) {
            table << goal.measure << '\t' << goal.value << '\t' << goal.unit << '\t' << goal.limit
                  << '\t' << (bMet ? "met" : "NOT MET") << '\n';
        }
    }
}

double Median(std::vector<double> times) {
    if (times.empty()) {
        return 0;
    }
    const auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
    // Partial ordering suffices: of 21 times, only index 10 must be in place.
    std::nth_element(times.begin(), middle, times.end());
    return *middle;
}

} // namespace bench
