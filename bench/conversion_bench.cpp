// Reading, scanning and converting a 20000-line Wincmd.ini of realistic shape, both ways: the
// conversion alone (the file read from memory, the output kept in memory), and the whole
// command with the file check before it.
#include <benchmark/benchmark.h>

#include "convert/format_for_comparison.h"
#include "convert/restore_ini_format.h"
#include "document/line_store.h"
#include "document/section_scanner.h"
#include "peak_memory.h"
#include "realistic_ini.h"
#include "testing/test_session.h"

namespace mirquet::bench {
namespace {

// Both inputs have 20000 lines: a separated file has a line more for every menu item.
std::string InputOf(Command command) {
    if (command == Command::NumToSep) {
        return RealisticIni(20000);
    }
    testing::TestSession t;
    return t.convert(Command::NumToSep, RealisticIni(17000));
}

void Report(benchmark::State& state, const std::string& input) {
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(input.size()));
    state.counters["input_MB"] = static_cast<double>(input.size()) / 1e6;
    state.counters["peak_RSS_MB"] = PeakMegabytes();
}

// ReadLines, Keywords and the conversion, as a command runs them once its files are open.
void Conversion(benchmark::State& state, Command command) {
    const std::string input = InputOf(command);
    const bool format = command == Command::NumToSep;
    const int in = format ? kIniFile : kSeparatedFile;
    const int out = format ? kSeparatedFile : kNumberedFile;
    for (auto _ : state) {
        state.PauseTiming();
        auto t = std::make_unique<testing::TestSession>();
        t->collator->compare("a", "b");  // the collation data loaded, as before a first sort
        t->fileSystem.files["in.ini"] = input;
        state.ResumeTiming();
        t->files.openForReading(in, "in.ini");
        t->files.openInMemory(out);
        ReadLines(t->session, in);
        Keywords(t->session, "in.ini");
        format ? FormatForComparison(t->session) : RestoreIniFormat(t->session);
        std::string output = t->files.takeOutput(out);
        if (t->state.ErrorFlag != 0 || output.empty()) {
            state.SkipWithError("the conversion stopped");
        }
        benchmark::DoNotOptimize(output);
        state.PauseTiming();
        t.reset();
        state.ResumeTiming();
    }
    Report(state, input);
}

// The whole conversion of a command: the file check, reading, scanning and converting.
void WholeCommand(benchmark::State& state, Command command) {
    const std::string input = InputOf(command);
    for (auto _ : state) {
        testing::TestSession t;
        std::string output = t.convert(command, input);
        if (t.state.ErrorFlag != 0) {
            state.SkipWithError("the conversion stopped");
        }
        benchmark::DoNotOptimize(output);
    }
    Report(state, input);
}

void BM_Format(benchmark::State& state) {
    Conversion(state, Command::NumToSep);
}
void BM_Restore(benchmark::State& state) {
    Conversion(state, Command::SepToNum);
}
void BM_FormatWithFileCheck(benchmark::State& state) {
    WholeCommand(state, Command::NumToSep);
}
void BM_RestoreWithFileCheck(benchmark::State& state) {
    WholeCommand(state, Command::SepToNum);
}

BENCHMARK(BM_Format)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatWithFileCheck)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestoreWithFileCheck)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mirquet::bench

BENCHMARK_MAIN();
