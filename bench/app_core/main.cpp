#include <QCoreApplication>
#include <benchmark/benchmark.h>

// The fetch benchmarks run an event loop, so the benchmarks run inside an application.
int main(int argc, char** argv) {
    const QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
