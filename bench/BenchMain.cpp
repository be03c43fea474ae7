// The main of every benchmark program: runs the selected benchmarks and exits 1 when any of them reported an
// error (SkipWithError), so a benchmark that cannot run fails its test instead of passing with no numbers.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "platform/core/Log.h"

namespace {

class FailingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override {
        for (const Run& run : reports)
            if (run.error_occurred) ++errors;
        ConsoleReporter::ReportRuns(reports);
    }
    int errors = 0;
};

}  // namespace

int main(int argc, char** argv) {
    hush::Log::SetEcho(false);  // numbers, not log lines; an error's reason is in its benchmark's message
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    FailingReporter reporter;
    size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.errors > 0) {
        std::fprintf(stderr, "%d benchmark(s) reported an error\n", reporter.errors);
        return 1;
    }
    if (ran == 0) {
        std::fprintf(stderr, "no benchmark matched the filter\n");
        return 1;
    }
    return 0;
}
