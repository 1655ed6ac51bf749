#include <benchmark/benchmark.h>

// The one main of fenmap_bench: every other file of this folder only
// registers its benchmarks.
BENCHMARK_MAIN();
