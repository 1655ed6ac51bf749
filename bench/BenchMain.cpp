#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

// The one main of fenmap_bench: every other file of this folder only
// registers its benchmarks. The page measures need an application object;
// they run on Qt's offscreen platform unless another is asked for.
int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
