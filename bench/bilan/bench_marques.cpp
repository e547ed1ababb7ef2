// The class summary of 30 pupils with a school year's journals (5,000 answer
// lines each) cut into series by their start and end marks, beside the same
// class whose journals have no marks (as written before them, cut by the
// pauses): opening the summary (every record and journal read, the table and
// the grid filled) and printing the class sheet to PDF. The machine is shared
// and noisy: the measures take turns round after round, each round starting
// with another one; medians of the rounds, and each figure with marks also as
// a ratio against the same measure without marks in the same round.
//
//   bench_marques [rounds]      (default: 7)
#include "bench/support/mesures.h"
#include "summary/bilan.h"
#include "summary/bilanfeuille.h"
#include "summary/bilanwindow.h"
#include "tests/support/classefactice.h"
#include "tests/support/sansdialogue.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

struct Classe {
    QString dossier;
    std::unique_ptr<summary::BilanWindow> fenetre;
};

struct Mesure {
    const char* nom;
    std::function<void(Classe&)> faire;
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int tours = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    const QString ancien = QDir::currentPath();
    SansDialogue dialogues;
    mesures::HorlogeFixe horloge;
    constexpr int eleves = 30, lignesJournal = 5000;

    const std::vector<Mesure> mesures{
        {"bilan ouvert (actualiser)", [](Classe& c) { c.fenetre->actualiser(); }},
        {"feuille de la classe (PDF)",
         [](Classe& c) {
             const QByteArray pdf = summary::feuillePdf(
                 QStringLiteral("Bilan de la classe"), 600, [&](QPagedPaintDevice& d) {
                     return summary::peindreClasse(d, c.fenetre->classeTriee(), QDate(2027, 6, 30));
                 });
             if (pdf.isEmpty())
                 std::fprintf(stderr, "feuille vide\n");
         }},
    };

    QTemporaryDir racine;
    // [0] with the marks, [1] the same class without.
    Classe classes[2];
    for (int k = 0; k < 2; ++k) {
        classes[k].dossier =
            racine.filePath(k == 0 ? QStringLiteral("marques") : QStringLiteral("sans"));
        QDir().mkpath(classes[k].dossier);
        QDir::setCurrent(classes[k].dossier);
        ClasseFactice c{eleves, lignesJournal / 25, 2026, QDate(2026, 9, 1), false, lignesJournal};
        c.marques = k == 0;
        creerClasseFactice(c);
        classes[k].fenetre = std::make_unique<summary::BilanWindow>(dialogues, horloge);
        classes[k].fenetre->show();
        // The first reading warms the page cache, as a second opening would.
        classes[k].fenetre->actualiser();
    }

    std::vector<std::array<std::vector<double>, 2>> temps(mesures.size());
    std::vector<std::vector<double>> rapports(mesures.size());
    const size_t n = mesures.size() * 2;
    for (int t = 0; t < tours; ++t) {
        std::vector<std::array<double, 2>> ce_tour(mesures.size(), {0, 0});
        for (size_t i = 0; i < n; ++i) {
            const size_t j = (i + static_cast<size_t>(t)) % n;
            const size_t m = j / 2;
            const size_t k = j % 2;
            QDir::setCurrent(classes[k].dossier);
            QElapsedTimer chrono;
            chrono.start();
            mesures[m].faire(classes[k]);
            ce_tour[m][k] = static_cast<double>(chrono.nsecsElapsed()) / 1e6;
        }
        for (size_t m = 0; m < mesures.size(); ++m) {
            for (size_t k = 0; k < 2; ++k)
                temps[m][k].push_back(ce_tour[m][k]);
            rapports[m].push_back(ce_tour[m][0] / ce_tour[m][1]);
        }
    }

    QDir::setCurrent(classes[0].dossier);
    qsizetype series = 0, sansPoint = 0;
    for (const summary::BilanEleve& e : classes[0].fenetre->modele().classe()) {
        series += e.temps.size();
        for (const players::Resultat& r : e.series)
            sansPoint += r.points == 0 ? 1 : 0;
    }
    std::printf("%d élèves × %d lignes de journal : %.1f Mo de journaux avec marques, %lld "
                "séries dans les journaux, %lld séries à 0 point dans le tableau\n",
                eleves, lignesJournal,
                static_cast<double>(
                    mesures::lireOctets(players::dossierEleves + players::nomDossierJournal)) /
                    1e6,
                static_cast<long long>(series), static_cast<long long>(sansPoint));
    std::printf("médianes de %d tours, en ms ; marques/sans : rapport dans le même tour\n", tours);
    std::printf("%-30s%16s%16s%16s\n", "", "sans marques", "avec marques", "marques/sans");
    for (size_t m = 0; m < mesures.size(); ++m)
        std::printf("%-30s%13.1f ms%13.1f ms%15.2fx\n", mesures[m].nom,
                    mesures::mediane(temps[m][1]), mesures::mediane(temps[m][0]),
                    mesures::mediane(rapports[m]));
    QDir::setCurrent(ancien);
    return 0;
}
