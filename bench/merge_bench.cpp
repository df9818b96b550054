// The three-way merge of a generated 14,000-line Wincmd.ini: three versions, each side with a
// few hundred edits, against one format of the same file (the whole command, as a user runs
// it); ratio_to_format is the processor time of one merge over that of one format. And the
// line merge alone on inputs of 64 MiB, where it must stay fast and bounded in memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <random>

#include "edited_versions.h"
#include "merge/lines/line_merge.h"
#include "merge/merge.h"
#include "peak_memory.h"
#include "realistic_ini.h"
#include "testing/test_session.h"

namespace mirquet::bench {
namespace {

// Processor time of the process, which a busy machine disturbs less than the time of day.
double ProcessorSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

// The least processor time of a few formats of the file, the whole command as a user runs it.
double FormatSeconds(const std::string& file) {
    double fastest = 1e9;
    for (int run = 0; run < 5; ++run) {
        testing::TestSession t;
        const double start = ProcessorSeconds();
        std::string output = t.convert(Command::NumToSep, file);
        fastest = std::min(fastest, ProcessorSeconds() - start);
        benchmark::DoNotOptimize(output);
        if (t.state.ErrorFlag != 0) {
            return 0;
        }
    }
    return fastest;
}

void BM_MergeFiles(benchmark::State& state) {
    const EditedVersions v = MakeEditedVersions(14000, static_cast<int>(state.range(0)));
    const double format = FormatSeconds(v.base);
    if (format == 0 || FormatSeconds(v.ours) == 0 || FormatSeconds(v.theirs) == 0) {
        state.SkipWithError("a version does not format");
        return;
    }
    double merging = 0;
    MergeResult result;
    for (auto _ : state) {
        const double start = ProcessorSeconds();
        result = MergeFiles(v.base, v.ours, v.theirs, MergeOptions{});
        merging += ProcessorSeconds() - start;
        benchmark::DoNotOptimize(result);
    }
    const double perMerge = merging / static_cast<double>(state.iterations());
    state.counters["format_ms"] = format * 1e3;
    state.counters["ratio_to_format"] = perMerge / format;
    state.counters["conflicted"] = result.conflicted ? 1 : 0;
    state.counters["peak_RSS_MB"] = PeakMegabytes();
    state.SetBytesProcessed(state.iterations() *
                            static_cast<int64_t>(v.base.size() + v.ours.size() + v.theirs.size()));
}
BENCHMARK(BM_MergeFiles)->Arg(300)->Unit(benchmark::kMillisecond);

// Copies of the file one after another, to about 64 MiB.
std::size_t CopiesIn64MiB(const std::string& file) {
    return (std::size_t{64} << 20) / file.size();
}

// A 64 MiB file: ours edits its first and last copy, so that its difference spans the whole
// file; theirs edits a copy in the middle.
void BM_LineMerge64MiB(benchmark::State& state) {
    const EditedVersions v = MakeEditedVersions(14000, 300);
    const std::size_t copies = CopiesIn64MiB(v.base);
    std::string base, ours, theirs;
    for (std::size_t i = 0; i < copies; ++i) {
        const bool end = i == 0 || i + 1 == copies;
        base += v.base;
        ours += end ? v.ours : v.base;
        theirs += i == copies / 2 ? v.theirs : v.base;
    }
    for (auto _ : state) {
        LineMergeResult result = MergeLines(base, ours, theirs, 7);
        benchmark::DoNotOptimize(result);
        state.counters["conflicted"] = result.conflicted ? 1 : 0;
    }
    state.counters["peak_RSS_MB"] = PeakMegabytes();
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(base.size()));
}
BENCHMARK(BM_LineMerge64MiB)->Unit(benchmark::kMillisecond)->Iterations(2);

// Three unrelated texts of 64 MiB with few distinct lines: the search reaches its step limit.
void BM_LineMerge64MiBUnrelated(benchmark::State& state) {
    std::mt19937 random(7);
    const auto text = [&random] {
        std::string bytes;
        while (bytes.size() < (std::size_t{64} << 20)) {
            bytes += "line" + std::to_string(random() % 4) + "\n";
        }
        return bytes;
    };
    const std::string base = text();
    const std::string ours = text();
    const std::string theirs = text();
    for (auto _ : state) {
        LineMergeResult result = MergeLines(base, ours, theirs, 7);
        benchmark::DoNotOptimize(result);
    }
    state.counters["peak_RSS_MB"] = PeakMegabytes();
}
BENCHMARK(BM_LineMerge64MiBUnrelated)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace mirquet::bench

BENCHMARK_MAIN();
