// main() of the window benchmarks: an offscreen application, the window, then
// every benchmark the program registered.
#include "bench/support/banc.h"

#include <QApplication>
#include <benchmark/benchmark.h>

Banc* banc = nullptr;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Banc b;
    banc = &b;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    banc = nullptr;
    return 0;
}
