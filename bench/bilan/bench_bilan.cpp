// The class summary for classes of 100, 300 and 1,000 pupils with 1,000 result
// lines each: filling the window's table (read every record, model, sort,
// column widths) and "--bilan" to CSV and to PDF. The machine is shared and
// noisy, so every figure is also given against a baseline measured in the same
// round (reading the same files' bytes, nothing more), the measures taking
// turns round after round; medians of the rounds.
//
//   bench_bilan [rounds] [lines]      (defaults: 5 rounds, 1,000 lines)
#include "bench/support/mesures.h"
#include "summary/bilan.h"
#include "summary/bilancommande.h"
#include "summary/bilanwindow.h"
#include "tests/support/classefactice.h"
#include "tests/support/sansdialogue.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace {

// Every record's bytes, read and dropped: the floor any summary stands on.
qint64 lectureBrute() {
    return mesures::lireOctets(players::dossierEleves);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int tours = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const int lignes = argc > 2 ? std::max(1, atoi(argv[2])) : 1000;
    const QString ancien = QDir::currentPath();

    const std::vector<int> tailles{100, 300, 1000};
    const std::vector<const char*> noms{"lecture brute (base)", "fiches analysées",
                                        "tableau rempli", "--bilan CSV", "--bilan PDF"};
    std::map<int, std::vector<double>> medianes; // ms per measure, per class size
    std::map<int, std::vector<double>> ratios;   // each against the raw read of its round

    for (int eleves : tailles) {
        QTemporaryDir dossier;
        QDir::setCurrent(dossier.path());
        creerClasseFactice(ClasseFactice{eleves, lignes, 2026, QDate(2026, 9, 1), true});
        SansDialogue dialogues;
        mesures::HorlogeFixe horloge;
        summary::BilanWindow fenetre(dialogues, horloge);
        fenetre.show();
        fenetre.actualiser(); // first reading warms the page cache, as a second opening would

        const std::vector<std::function<void()>> mesures{
            [] { (void)lectureBrute(); },
            [] { (void)summary::lireClasse(); },
            [&] { fenetre.actualiser(); },
            [&] {
                mesures::sansSortie([&] { summary::ecrireBilan(dossier.filePath("bilan.csv")); });
            },
            [&] {
                mesures::sansSortie([&] { summary::ecrireBilan(dossier.filePath("bilan.pdf")); });
            },
        };
        const std::vector<std::vector<double>> temps = mesures::enTours(mesures, tours);
        for (size_t m = 0; m < mesures.size(); ++m) {
            medianes[eleves].push_back(mesures::mediane(temps[m]));
            ratios[eleves].push_back(mesures::mediane(mesures::rapports(temps[m], temps[0])));
        }
        std::printf("%d élèves × %d lignes : %.1f Mo de fiches, %d lignes dans le tableau\n",
                    eleves, lignes, static_cast<double>(lectureBrute()) / 1e6,
                    fenetre.modele().rowCount());
        QDir::setCurrent(ancien);
    }

    std::printf("\nmédianes de %d tours, en ms (× : rapport à la lecture brute du même tour)\n",
                tours);
    std::printf("%-22s", "");
    for (int eleves : tailles)
        std::printf("%20d élèves", eleves);
    std::printf("%14s%14s\n", "300/100", "1000/100");
    for (size_t m = 0; m < noms.size(); ++m) {
        std::printf("%-22s", noms[m]);
        for (int eleves : tailles)
            std::printf("%12.1f ms (×%5.1f)", medianes[eleves][m], ratios[eleves][m]);
        std::printf("%13.2fx%13.2fx\n", medianes[300][m] / medianes[100][m],
                    medianes[1000][m] / medianes[100][m]);
    }
    return 0;
}
