// Opening "Paramètres de la classe" beside opening the class summary, for the
// same classes of 100, 300 and 1,000 pupils (records of 300 result lines, a
// parameters file each, one pupil in four with settings of her own): the
// table window made, filled and shown until its first paint; the summary's
// window the same way. The machine is shared and noisy, so the measures take
// turns round after round and each is also given against the raw read of the
// same files in its round; medians of the rounds.
//
//   bench_parametres_classe [rounds] [lines]      (defaults: 5 rounds, 300 lines)
#include "bench/support/mesures.h"
#include "game/modeleclasse.h"
#include "players/fiche.h"
#include "summary/bilanwindow.h"
#include "tests/support/classefactice.h"
#include "tests/support/sansdialogue.h"
#include "window/parametresclasse.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace {

// The records' and parameters files' bytes, read and dropped: what both
// windows read at the least.
qint64 lectureBrute() {
    return mesures::lireOctets(players::dossierEleves) + mesures::lireOctets(players::dossierParam);
}

// The six lines every pupil has, and for one in four a few settings.
void ecrireParametres(const QStringList& noms) {
    for (qsizetype i = 0; i < noms.size(); ++i) {
        QByteArray contenu("oui\n1\nMaju\n4\n1\n26\n");
        if (i % 4 == 1)
            contenu += "duree=1.5\nseuil=15\n";
        if (i % 8 == 3)
            contenu += "commandes=maitre\nmajuscules=oui\nrevision=oui\n";
        QFile f(players::cheminParametres(noms[i]));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(contenu);
    }
}

// Shows the window and waits for its first paint, as the teacher sees it.
void montrer(QWidget& fenetre) {
    fenetre.show();
    (void)QTest::qWaitForWindowExposed(&fenetre);
    QApplication::processEvents();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int tours = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const int lignes = argc > 2 ? std::max(1, atoi(argv[2])) : 300;
    const QString ancien = QDir::currentPath();

    const std::vector<int> tailles{100, 300, 1000};
    const std::vector<const char*> noms{"lecture brute (base)", "Paramètres de la classe",
                                        "Bilan de la classe", "  dont le modèle seul"};
    std::map<int, std::vector<double>> medianes; // ms per measure, per class size
    std::map<int, std::vector<double>> ratios;   // each against the raw read of its round
    std::map<int, double> parRapportAuBilan;     // the table against the summary, per round

    for (int eleves : tailles) {
        QTemporaryDir dossier;
        QDir::setCurrent(dossier.path());
        const QStringList classe =
            creerClasseFactice(ClasseFactice{eleves, lignes, 2026, QDate(2026, 9, 1), true});
        ecrireParametres(classe);
        SansDialogue dialogues;
        players::DepotDisque depot;
        mesures::HorlogeFixe horloge;
        int rangees = 0;
        (void)lectureBrute(); // the page cache warm, as at a second opening

        const std::vector<std::function<void()>> mesures{
            [] { (void)lectureBrute(); },
            [&] {
                ParametresClasse fenetre(dialogues, depot);
                montrer(fenetre);
                rangees = fenetre.table()->model()->rowCount();
            },
            [&] {
                summary::BilanWindow fenetre(dialogues, horloge);
                fenetre.actualiser();
                montrer(fenetre);
            },
            [&] {
                game::ModeleClasse modele(depot);
                modele.charger();
            },
        };
        const std::vector<std::vector<double>> temps = mesures::enTours(mesures, tours);
        for (size_t m = 0; m < mesures.size(); ++m) {
            medianes[eleves].push_back(mesures::mediane(temps[m]));
            ratios[eleves].push_back(mesures::mediane(mesures::rapports(temps[m], temps[0])));
        }
        parRapportAuBilan[eleves] = mesures::mediane(mesures::rapports(temps[1], temps[2]));
        std::printf("%d élèves × %d lignes : %.1f Mo lus, %d lignes dans le tableau\n", eleves,
                    lignes, static_cast<double>(lectureBrute()) / 1e6, rangees);
        QDir::setCurrent(ancien);
    }

    std::printf("\nmédianes de %d tours, en ms (× : rapport à la lecture brute du même tour)\n",
                tours);
    std::printf("%-26s", "");
    for (int eleves : tailles)
        std::printf("%20d élèves", eleves);
    std::printf("\n");
    for (size_t m = 0; m < noms.size(); ++m) {
        std::printf("%-26s", noms[m]);
        for (int eleves : tailles)
            std::printf("%12.1f ms (×%5.1f)", medianes[eleves][m], ratios[eleves][m]);
        std::printf("\n");
    }
    std::printf("%-26s", "Paramètres / Bilan");
    for (int eleves : tailles)
        std::printf("%20.2f      ", parRapportAuBilan[eleves]);
    std::printf("\n");
    return 0;
}
