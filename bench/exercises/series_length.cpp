// Plays one series at level 1 under the real series timer, in the event loop
// of an offscreen window, and prints how long it lasted against its nominal
// length, 100 ticks of 1137 ms. The pupil does nothing: only the time counts.
#include "app/demarrage.h"
#include "app/qtservices.h"
#include "tests/support/dossiertravail.h"
#include "tests/support/servicessilencieux.h"
#include "ui_tform1.h"
#include "window/ecranfin.h"
#include "window/resourcetable.h"
#include "window/tform1.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Boxes that close at once; an error box stops the loop. The clock of the series.
class DialoguesChronometres : public Dialogs {
public:
    void message(QWidget*, const QString&) override {}
    ErrorChoice errorBox(QWidget*, const QString& text) override {
        std::fprintf(stderr, "error box: %s\n", qPrintable(text));
        QCoreApplication::exit(2);
        return ErrorChoice::Ignore;
    }
    QElapsedTimer chrono;
    qint64 fin = -1;
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const ResourceTable ressources = ResourceTable::catalogue();
    ApplicationTarvelo app(argc, argv, ressources);
    const DossierTravail dossier;
    if (!dossier.valide())
        return 1;
    QDir().mkpath(QStringLiteral("./Eleves/ZRKT1"));
    QFile fiche(QStringLiteral("./Eleves/ZRKT1/Zoé"));
    if (!fiche.open(QIODevice::WriteOnly) || fiche.write("*_*\n1\nTes r\xc3\xa9sultats :\n") < 0)
        return 1;
    fiche.close();

    DialoguesChronometres dialogues;
    ServicesSilencieux services;
    QSettings reglages(QStringLiteral("reglages.ini"), QSettings::IniFormat);
    const std::unique_ptr<TForm1> jeu =
        demarrer(app, services.avec(dialogues, services.sons), ressources, reglages);
    TForm1& form = *jeu;

    QComboBox* roster = form.ui().ComboBox1;
    roster->setCurrentIndex(roster->findText(QStringLiteral("Zoé")));
    form.BitBtn1Click();
    if (form.etat().niveau != 1 || form.minuterieSerie().interval() != 1137) {
        std::fprintf(stderr, "level 1 not prepared\n");
        return 1;
    }

    // When each tick arrives, to tell a steady drift from a late tick.
    std::vector<qint64> tics;
    tics.reserve(100);
    // After the window's own handler: the end screen shown stops the clock and the loop.
    QObject::connect(&form.minuterieSerie(), &QTimer::timeout, [&] {
        tics.push_back(dialogues.chrono.nsecsElapsed());
        if (!form.ecranFin()->isHidden() && dialogues.fin < 0) {
            dialogues.fin = tics.back();
            QCoreApplication::exit(0);
        }
    });
    QTimer::singleShot(200'000, [] { QCoreApplication::exit(3); });

    dialogues.chrono.start();
    form.CommenceImgClick();
    const int code = app.exec();
    if (code != 0 || dialogues.fin < 0) {
        std::fprintf(stderr, "the series did not end (code %d)\n", code);
        return 1;
    }

    const double nominal = 100 * 1.137;
    const double mesure = dialogues.fin / 1e9;
    double retardMax = 0;
    for (std::size_t i = 0; i < tics.size(); ++i)
        retardMax = std::max(retardMax, tics[i] / 1e6 - (i + 1) * 1137.0);
    std::printf("series at level 1: %zu ticks, %.3f s measured, %.1f s nominal, "
                "relative error %+.4f %% (largest lateness of a tick %.1f ms)\n",
                tics.size(), mesure, nominal, 100 * (mesure - nominal) / nominal, retardMax);
    return std::fabs(mesure - nominal) / nominal <= 0.002 ? 0 : 4;
}
