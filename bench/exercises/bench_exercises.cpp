// Asking a question (the abacus rebuilt and set to the number at a writing
// level), judging a wrong and a right answer, and one gauge tick with its
// repaint, through the main window shown offscreen, with services that do nothing.
#include "bench/support/banc.h"
#include "tests/support/gestes.h"
#include "ui_tform1.h"
#include "window/jaugewidget.h"
#include "window/tform1.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

// A series started at `niveau`. Its timer ticks about once a second, only
// when the event loop runs, out of the measure.
void serie(int niveau) {
    gestes::jouerAuNiveau(*banc->form, niveau);
    banc->form->CommenceImgClick();
    QCoreApplication::processEvents();
}

// What the event loop does between two events (paint, posted events), out of the measure.
void horsMesure(benchmark::State& state) {
    state.PauseTiming();
    QCoreApplication::processEvents();
    state.ResumeTiming();
}

// A new question at the writing level 20 (1..999): abacus rebuilt, then
// rebuilt again and set to the number, the answer field emptied, the counters.
void Proposer1(benchmark::State& state) {
    serie(20);
    for (auto _ : state) {
        banc->form->proposer1();
        horsMesure(state);
    }
}
BENCHMARK(Proposer1)->Unit(benchmark::kMicrosecond);

// A wrong answer: judged, the field turned orange, no new question.
void VerifierFaux(benchmark::State& state) {
    serie(20);
    banc->form->ui().Edit1->setText(QStringLiteral("0"));
    for (auto _ : state) {
        banc->form->verifier();
        horsMesure(state);
    }
    banc->form->ui().Edit1->clear();
}
BENCHMARK(VerifierFaux)->Unit(benchmark::kMicrosecond);

// A right answer: judged, the point scored on the gauge, the next question asked.
void VerifierJuste(benchmark::State& state) {
    serie(20);
    for (auto _ : state) {
        state.PauseTiming();
        banc->form->ui().Edit1->setText(QString::number(banc->form->etat().nombreCible));
        state.ResumeTiming();
        banc->form->verifier();
        horsMesure(state);
    }
}
BENCHMARK(VerifierJuste)->Unit(benchmark::kMicrosecond);

// One tick of the series timer and the gauge painted, over ticks 1 to 99.
void TicDeJauge(benchmark::State& state) {
    serie(2);
    JaugeWidget* jauge = banc->form->ui().gauge;
    for (auto _ : state) {
        banc->form->Timer2Timer();
        jauge->repaint();
        if (banc->form->etat().compteurTemps >= 99) {
            state.PauseTiming();
            banc->form->reinitialiser();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(TicDeJauge)->Unit(benchmark::kMicrosecond);

} // namespace
