// A bead click (state change, the rod's moves, Label2 and the counters) and
// the showing of a number (with its full rebuild of the 21 beads), through the
// main window shown offscreen, with services that do nothing.
#include "bench/support/banc.h"
#include "tests/support/gestes.h"
#include "ui_tform1.h"
#include "window/picturebutton.h"
#include "window/tform1.h"

#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

// What the event loop would do between two clicks (paint the window, deliver
// posted events), kept out of the measure.
void entreDeuxClics(benchmark::State& state) {
    state.PauseTiming();
    QCoreApplication::processEvents();
    state.ResumeTiming();
}

// The placing exercise by the learning mode, the writing one by a pupil at level 2.
void modeExercice(exercises::Exercice mode) {
    if (mode == exercises::Exercice::Placer)
        banc->form->ui().BitBtn6->click();
    else
        gestes::jouerAuNiveau(*banc->form, 2);
    QCoreApplication::processEvents();
}

// The beads clicked in turn: each twice in a row, so that every click changes
// the states (up then down again) and the abacus returns to 0 every 8 clicks.
std::vector<PictureButton*> boulesEnApprentissage() {
    TForm1& f = *banc->form;
    f.BitBtn6Click();
    QCoreApplication::processEvents();
    std::vector<PictureButton*> v;
    for (const char* nom :
         {"unite3", "unite3", "dizai6", "dizai6", "centa5", "centa5", "unite7", "unite7"})
        v.push_back(f.trouverComme<PictureButton>(QString::fromLatin1(nom)));
    return v;
}

// The click handler alone: states, the rod's moves, Label2 and the counters.
void ClicDeBouleParLeGestionnaire(benchmark::State& state) {
    const std::vector<PictureButton*> boules = boulesEnApprentissage();
    std::size_t i = 0;
    for (auto _ : state) {
        banc->form->clicDynImage(boules[i]);
        i = (i + 1) % boules.size();
        entreDeuxClics(state);
    }
}
BENCHMARK(ClicDeBouleParLeGestionnaire)->Unit(benchmark::kMicrosecond);

// A press and a release sent to the bead widget, which reports the click.
void ClicDeBouleALaSouris(benchmark::State& state) {
    const std::vector<PictureButton*> boules = boulesEnApprentissage();
    std::size_t i = 0;
    for (auto _ : state) {
        QTest::mouseClick(boules[i], Qt::LeftButton);
        i = (i + 1) % boules.size();
        entreDeuxClics(state);
    }
}
BENCHMARK(ClicDeBouleALaSouris)->Unit(benchmark::kMicrosecond);

// The click, then the event loop's turn: the window painted as the next frame shows it.
void ClicDeBouleJusquALImage(benchmark::State& state) {
    const std::vector<PictureButton*> boules = boulesEnApprentissage();
    std::size_t i = 0;
    for (auto _ : state) {
        QTest::mouseClick(boules[i], Qt::LeftButton);
        QCoreApplication::processEvents();
        i = (i + 1) % boules.size();
    }
}
BENCHMARK(ClicDeBouleJusquALImage)->Unit(benchmark::kMicrosecond);

// Every number 0 to 1665 in turn, each with its rebuild of the 21 beads; in the
// placing exercise (beads that answer clicks) and the writing one (beads that do not).
void AfficherNombre(benchmark::State& state) {
    modeExercice(static_cast<exercises::Exercice>(state.range(0)));
    int n = 0;
    for (auto _ : state) {
        banc->form->afficherNombre(n);
        n = (n + 1) % 1666;
        entreDeuxClics(state);
    }
}
BENCHMARK(AfficherNombre)->ArgName("mode")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The same, then the window painted.
void AfficherNombreJusquALImage(benchmark::State& state) {
    modeExercice(exercises::Exercice::Ecrire);
    int n = 0;
    for (auto _ : state) {
        banc->form->afficherNombre(n);
        QCoreApplication::processEvents();
        n = (n + 1) % 1666;
    }
}
BENCHMARK(AfficherNombreJusquALImage)->Unit(benchmark::kMicrosecond);

} // namespace
