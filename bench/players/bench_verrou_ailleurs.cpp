// How long the window stops while another copy of the game holds the pupil's
// lock: a pupil answers 12 questions (each answer goes to her journal) and
// her series ends (its line goes to her record), in the real window offscreen
// with the program's own disk worker. Each step is timed as the event loop
// sees it (the handler and the events it leaves). Rounds with the lock held
// elsewhere and rounds without it are taken in turns; the figure is the
// longest step of a round, as the median over the rounds, and its ratio to
// the rounds without the lock.
//
//   bench_verrou_ailleurs [rounds]      (5 by default)
#include "bench/support/banc.h"
#include "bench/support/mesures.h"
#include "players/stockage.h"
#include "tests/support/gestes.h"
#include "tests/support/verrouailleurs.h"
#include "ui_tform1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Another copy of this machine, running, holds the lock of « Essai ».
QString poserVerrou() {
    const QString jeton = players::dossierTravail() + QStringLiteral("Essai.verrou.excl");
    if (!poserVerrouAilleurs(jeton))
        std::abort();
    return jeton;
}

// One step of the pupil's, and the events it left, in milliseconds.
double pas(const std::function<void()>& geste) {
    QElapsedTimer t;
    t.start();
    geste();
    QCoreApplication::processEvents();
    return double(t.nsecsElapsed()) / 1e6;
}

// A series at level 3: the start picture, 12 right answers, the timer run
// out. Returns the longest step.
double serie(Banc& b, bool verrouAilleurs) {
    TForm1& f = *b.form;
    gestes::jouerAuNiveau(f, 3);
    const QString jeton = verrouAilleurs ? poserVerrou() : QString();
    double plusLong = 0;
    plusLong = std::max(plusLong, pas([&] { f.proteger([&f] { f.CommenceImgClick(); }); }));
    for (int i = 0; i < 12; ++i)
        plusLong = std::max(plusLong, pas([&] { gestes::repondreJuste(f); }));
    for (int i = 0; i < 200 && !f.ui().Fini->isVisible(); ++i)
        plusLong = std::max(plusLong, pas([&] { f.proteger([&f] { f.Timer2Timer(); }); }));
    plusLong = std::max(plusLong, pas([&] { f.proteger([&f] { f.BitBtn3Click(); }); }));
    // The lock let go, the writes still waiting for it done before the next round.
    if (verrouAilleurs)
        QFile::remove(jeton);
    b.services.disque.finish();
    QCoreApplication::processEvents();
    return plusLong;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int tours = argc > 1 ? std::atoi(argv[1]) : 5;
    Banc b;
    serie(b, false); // warm-up
    std::vector<double> sans, avec;
    for (int t = 0; t < tours; ++t) {
        // In turns, each round starting with the other measure.
        if (t % 2 == 0) {
            sans.push_back(serie(b, false));
            avec.push_back(serie(b, true));
        } else {
            avec.push_back(serie(b, true));
            sans.push_back(serie(b, false));
        }
    }
    const double mAvec = mesures::mediane(avec);
    const double mSans = mesures::mediane(sans);
    std::printf("longest step of a series, median of %d rounds:\n", tours);
    std::printf("  lock held by another copy: %8.2f ms (worst round %.2f ms)\n", mAvec,
                *std::max_element(avec.begin(), avec.end()));
    std::printf("  no lock held:              %8.2f ms\n", mSans);
    std::printf("  ratio: %.2f\n", mAvec / mSans);
    return 0;
}
