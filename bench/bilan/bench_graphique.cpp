// Time to open one pupil's chart in the class summary when the record holds a
// long history of valid result lines (50 MB by default): choosing the row,
// building the chart and painting the window once. The table is filled before
// the clock starts; medians of the rounds.
//
//   bench_graphique [rounds] [megabytes]      (defaults: 5 rounds, 50 MB)
#include "bench/support/mesures.h"
#include "players/fiche.h"
#include "summary/bilanwindow.h"
#include "tests/support/sansdialogue.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// A record of `octets` bytes or a little more, of result lines only.
qint64 ecrireLongueFiche(const QString& nom, qint64 octets) {
    QDir().mkpath(players::dossierEleves);
    QFile f(players::cheminFiche(nom));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    QByteArray tampon = "Ton niveau :\n12\nTes r\xC3\xA9sultats :\n";
    const QDate debut(1990, 1, 1);
    qint64 lignes = 0;
    while (f.size() + tampon.size() < octets) {
        tampon +=
            players::ligneResultat(debut.addDays(lignes % 20000), 1 + static_cast<int>(lignes % 24),
                                   static_cast<int>(lignes * 7 % 26))
                .toUtf8();
        tampon += '\n';
        ++lignes;
        if (tampon.size() > (1 << 20)) {
            f.write(tampon);
            tampon.clear();
        }
    }
    f.write(tampon);
    return lignes;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int tours = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const qint64 megaoctets = argc > 2 ? std::max(1, atoi(argv[2])) : 50;

    QTemporaryDir dossier;
    QDir::setCurrent(dossier.path());
    const qint64 lignes = ecrireLongueFiche(QStringLiteral("Long"), megaoctets * 1000 * 1000);
    // A pupil with a short history, to go back to between rounds.
    QFile court(players::cheminFiche(QStringLiteral("Court")));
    (void)court.open(QIODevice::WriteOnly);
    court.write("Ton niveau :\n2\nTes r\xC3\xA9sultats :\n1-3-24->Niveau 1 : 22 points.\n");
    court.close();

    SansDialogue dialogues;
    mesures::HorlogeFixe horloge;
    summary::BilanWindow fenetre(dialogues, horloge);
    fenetre.resize(1000, 700);
    fenetre.show();
    QElapsedTimer remplissage;
    remplissage.start();
    fenetre.actualiser();
    std::printf("%.1f Mo, %lld lignes de résultat ; tableau rempli en %.0f ms\n",
                static_cast<double>(QFile(players::cheminFiche(QStringLiteral("Long"))).size()) /
                    1e6,
                static_cast<long long>(lignes), static_cast<double>(remplissage.elapsed()));

    std::vector<double> temps;
    for (int t = 0; t < tours; ++t) {
        fenetre.choisir(QStringLiteral("Court"));
        (void)fenetre.grab();
        QElapsedTimer chrono;
        chrono.start();
        fenetre.choisir(QStringLiteral("Long"));
        (void)fenetre.grab(); // the chart painted once, as the teacher sees it
        temps.push_back(static_cast<double>(chrono.nsecsElapsed()) / 1e6);
        std::printf("tour %d : %.1f ms\n", t + 1, temps.back());
        std::fflush(stdout);
    }
    std::sort(temps.begin(), temps.end());
    std::printf("graphique de l'élève ouvert : médiane %.1f ms sur %d tours\n",
                temps[temps.size() / 2], tours);
    return 0;
}
