// Start-up side by side: the calculator and the bare Qt program, run
// alternately, so that a busy machine weighs on both alike. Prints the
// median times and peak memory, and their ratios, as table rows.
#include "process_timer.h"

#include <algorithm>

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s RUNS CALCULATOR BARE\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    std::vector<double> oursMs, bareMs, oursRss, bareRss;
    for (int i = 0; i < runs; ++i) {
        // Alternate which goes first, too.
        for (int k = 0; k < 2; ++k) {
            const bool ours = (i + k) % 2 == 0;
            const ProcessRun run = runProcess({ours ? argv[2] : argv[3]});
            if (run.status != 0) {
                std::fprintf(stderr, "%s failed with %d\n", ours ? argv[2] : argv[3], run.status);
                return 1;
            }
            (ours ? oursMs : bareMs).push_back(run.milliseconds);
            (ours ? oursRss : bareRss).push_back(run.maxRssMb);
        }
    }
    const double ms = median(oursMs), bms = median(bareMs);
    const double rss = median(oursRss), brss = median(bareRss);
    std::printf("| start-up to the first window shown, median of %d | %.1f ms | %.1f ms (bare Qt "
                "window) | %.3f | 1.10 |\n",
                runs, ms, bms, ms / bms);
    std::printf("| peak memory (max RSS), median of %d | %.1f MB | %.1f MB (bare Qt window) | %.3f "
                "| 1.10 |\n",
                runs, rss, brss, rss / brss);
    return 0;
}
