// SPDX-FileCopyrightText: 2026 The rollover authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up side by side: the calculator and the programs it is measured
// against, run in turn many times, so that a busy machine weighs on all
// alike. Prints the median times and peak memory against each program as
// rows (bench/row.h).
#include "bench/process_timer.h"
#include "bench/row.h"

#include <string>

int main(int argc, char *argv[])
{
    if (argc < 4 || (argc - 3) % 2 != 0) {
        std::fprintf(stderr, "usage: %s RUNS CALCULATOR [PROGRAM LABEL]...\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    std::vector<std::string> programs{argv[2]};
    std::vector<std::string> labels{"calculator"};
    for (int i = 3; i + 1 < argc; i += 2) {
        programs.emplace_back(argv[i]);
        labels.emplace_back(argv[i + 1]);
    }
    const std::size_t n = programs.size();
    std::vector<std::vector<double>> ms(n), rss(n);
    for (int run = 0; run < runs; ++run) {
        // Each run starts with another program.
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t p = (std::size_t(run) + k) % n;
            const ProcessRun r = runProcess({programs[p]});
            if (r.status != 0) {
                std::fprintf(stderr, "%s failed with %d\n", programs[p].c_str(), r.status);
                return 1;
            }
            ms[p].push_back(r.milliseconds);
            rss[p].push_back(r.maxRssMb);
        }
    }
    for (std::size_t p = 1; p < n; ++p) {
        // The goals are set against the bare window, and against the window
        // that draws in the bundled face, the floor the program can approach.
        const std::string time = "start-up-ms-" + std::to_string(p);
        const std::string memory = "start-up-rss-" + std::to_string(p);
        const std::string ofRuns = ", median of " + std::to_string(runs);
        printRow(time.c_str(), ("start-up to the notice shown" + ofRuns).c_str(), median(ms[0]),
                 median(ms[p]), labels[p].c_str(), "ms", p == 1 ? "1.20" : "1.05");
        printRow(memory.c_str(), ("peak memory (max RSS)" + ofRuns).c_str(), median(rss[0]),
                 median(rss[p]), labels[p].c_str(), "MB", p == 1 ? "1.10" : "1.05");
    }
    return 0;
}
