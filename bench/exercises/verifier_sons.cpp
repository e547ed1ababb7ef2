// Judging an answer (`verifier`, wrong and right) with the sounds on and off,
// through the main window shown offscreen, with the real sound service.
// Rounds rotate the four cases; each figure is the median over rounds of the
// mean time of a batch, and the sound's cost is given as a ratio against the
// same answer with the sounds off, measured in the same run.
//
//   bench_verifier_sons [rounds] [batch]
//
// Run it once with a sound server (PULSE_SERVER) and once without, e.g.
// PULSE_SERVER=unix:/nonexistent, to see both cases of the classroom.
#include "app/demarrage.h"
#include "app/qtsounds.h"
#include "tests/support/dossiertravail.h"
#include "tests/support/gestes.h"
#include "tests/support/servicessilencieux.h"
#include "ui_tform1.h"
#include "window/resourcetable.h"
#include "window/tform1.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

double mediane(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Cas {
    const char* nom;
    bool juste;
    bool sons;
    std::vector<double> tours; // microseconds per answer, one per round
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const int tours = argc > 1 ? std::atoi(argv[1]) : 21;
    const int lot = argc > 2 ? std::atoi(argv[2]) : 40;
    const ResourceTable ressources = ResourceTable::catalogue();
    ApplicationTarvelo app(argc, argv, ressources);
    const DossierTravail dossier;
    if (!dossier.valide())
        return 1;

    // The real sounds, as the game plays them.
    QtSounds sons;
    ServicesSilencieux services;
    QSettings reglages(QStringLiteral("reglages.ini"), QSettings::IniFormat);
    const std::unique_ptr<TForm1> jeu =
        demarrer(app, services.avec(services.dialogues, sons), ressources, reglages);
    TForm1& form = *jeu;
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;

    // A series at the writing level 20 (1..999). Its timer ticks about once in
    // 1.5 s; the series it ends after 100 ticks outlasts the measure.
    gestes::jouerAuNiveau(form, 20);
    form.CommenceImgClick();
    QCoreApplication::processEvents();
    // The sounds on or off as the menu sets them.
    auto sonsActifs = [&](bool actifs) {
        if (form.MenuSons->isChecked() != actifs)
            form.MenuSons->trigger();
    };

    auto repondre = [&](bool juste) {
        form.ui().Edit1->setText(juste ? QString::number(form.etat().nombreCible)
                                       : QStringLiteral("0"));
        form.verifier();
        // What the answer leaves to the event loop (the sound's start, the repaint) counts too.
        QCoreApplication::processEvents();
    };

    // The first sound of each kind reads its samples: measured once, apart.
    sonsActifs(true);
    QElapsedTimer premier;
    premier.start();
    repondre(false);
    const double premierFaux = premier.nsecsElapsed() / 1000.0;
    premier.restart();
    repondre(true);
    const double premierJuste = premier.nsecsElapsed() / 1000.0;

    std::vector<Cas> cas{{"wrong, sounds off", false, false, {}},
                         {"wrong, sounds on", false, true, {}},
                         {"right, sounds off", true, false, {}},
                         {"right, sounds on", true, true, {}}};
    for (int t = 0; t < tours; ++t)
        for (size_t k = 0; k < cas.size(); ++k) {
            Cas& c = cas[(k + t) % cas.size()];
            sonsActifs(c.sons);
            repondre(c.juste); // out of the measure: the first after a switch
            QElapsedTimer chrono;
            chrono.start();
            for (int i = 0; i < lot; ++i)
                repondre(c.juste);
            c.tours.push_back(chrono.nsecsElapsed() / 1000.0 / lot);
        }

    const char* serveur = std::getenv("PULSE_SERVER");
    std::printf("verifier through the window, %d rounds of %d answers, sound server: %s\n", tours,
                lot, serveur ? serveur : "(default)");
    std::printf("first wrong answer with sounds on (reads \"encore\"): %.0f us\n", premierFaux);
    std::printf("first right answer with sounds on (reads \"bien\"): %.0f us\n", premierJuste);
    for (const Cas& c : cas)
        std::printf("%-18s median %8.1f us per answer\n", c.nom, mediane(c.tours));
    std::printf("ratio sounds on / off, wrong answer: %.2f\n",
                mediane(cas[1].tours) / mediane(cas[0].tours));
    std::printf("ratio sounds on / off, right answer: %.2f\n",
                mediane(cas[3].tours) / mediane(cas[2].tours));
    return 0;
}
