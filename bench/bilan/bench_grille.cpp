// The class summary with the mistakes grid against the same class without it,
// for 30 pupils with 5,000 journal lines each and for 1,000 pupils with 1,000
// lines each. The two folders hold the same records (one result line per 25
// answers); only one of them holds the pupils' journals, so what the second
// costs more is the grid's: reading and cutting the journals into series, the
// grid's rows, its model and columns, its share of the CSV and of the PDF.
// Measured: every record read (lireClasse), the window's table and grid filled
// (actualiser, which also sizes the columns), the grid model filled again
// alone with its columns, "--bilan" to CSV and to PDF, and "--bilan
// x-journal.csv". The measures take turns round after round, each round
// starting with another one; medians of the rounds, and each figure also as a
// ratio against the same measure without the journals (or against reading
// the same files' bytes) in the same round.
//
//   bench_grille [rounds]      (default: 5)
#include "bench/support/mesures.h"
#include "players/journal.h"
#include "summary/bilan.h"
#include "summary/bilancommande.h"
#include "summary/bilanwindow.h"
#include "tests/support/classefactice.h"
#include "tests/support/sansdialogue.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Every record's bytes, and every journal's: the floor any summary stands on.
qint64 lectureBrute() {
    return mesures::lireOctets(players::dossierEleves) +
           mesures::lireOctets(players::dossierEleves + players::nomDossierJournal);
}

// `texte` and spaces up to `largeur` characters (printf counts bytes).
void colonne(const char* texte, int largeur) {
    const QString t = QString::fromUtf8(texte);
    std::printf("%s%s", texte,
                QString(std::max<qsizetype>(0, largeur - t.size()), u' ').toUtf8().constData());
}

// One made-up class in one folder, and its summary window.
struct Classe {
    QString dossier;
    std::unique_ptr<summary::BilanWindow> fenetre;
};

struct Mesure {
    const char* nom;
    std::function<void(Classe&)> faire;
    bool sansJournaux = true; // also measured on the class without journals
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int tours = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const QString ancien = QDir::currentPath();
    SansDialogue dialogues;
    mesures::HorlogeFixe horloge;

    const std::vector<Mesure> mesures{
        {"lecture brute des fichiers", [](Classe&) { (void)lectureBrute(); }},
        {"fiches analysées (lireClasse)", [](Classe&) { (void)summary::lireClasse(); }},
        {"fenêtre remplie (actualiser)", [](Classe& c) { c.fenetre->actualiser(); }},
        {"grille seule (modèle, colonnes)",
         [](Classe& c) {
             c.fenetre->grille().setClasse(c.fenetre->modele().classe());
             c.fenetre->tableGrille()->resizeColumnsToContents();
         }},
        {"--bilan CSV",
         [](Classe& c) {
             mesures::sansSortie(
                 [&] { summary::ecrireBilan(c.dossier + QStringLiteral("/bilan.csv")); });
         }},
        {"--bilan PDF",
         [](Classe& c) {
             mesures::sansSortie(
                 [&] { summary::ecrireBilan(c.dossier + QStringLiteral("/bilan.pdf")); });
         }},
        {"--bilan x-journal.csv",
         [](Classe& c) {
             mesures::sansSortie(
                 [&] { summary::ecrireBilan(c.dossier + QStringLiteral("/classe-journal.csv")); });
         },
         false},
    };

    struct Taille {
        int eleves;
        int lignesJournal;
    };
    for (const Taille taille : {Taille{30, 5000}, Taille{1000, 1000}}) {
        QTemporaryDir racine;
        // [0] with the journals, [1] the same records without.
        Classe classes[2];
        for (int k = 0; k < 2; ++k) {
            classes[k].dossier =
                racine.filePath(k == 0 ? QStringLiteral("avec") : QStringLiteral("sans"));
            QDir().mkpath(classes[k].dossier);
            QDir::setCurrent(classes[k].dossier);
            creerClasseFactice(ClasseFactice{taille.eleves, taille.lignesJournal / 25, 2026,
                                             QDate(2026, 9, 1), true,
                                             k == 0 ? taille.lignesJournal : 0});
            classes[k].fenetre = std::make_unique<summary::BilanWindow>(dialogues, horloge);
            classes[k].fenetre->show();
            // The first reading warms the page cache, as a second opening would.
            classes[k].fenetre->actualiser();
        }

        // temps[m][k]: ms per round of measure m on class k; rapports[m]: with / without.
        std::vector<std::array<std::vector<double>, 2>> temps(mesures.size());
        std::vector<std::vector<double>> rapports(mesures.size()), surBrute(mesures.size());
        const size_t n = mesures.size() * 2;
        for (int t = 0; t < tours; ++t) {
            std::vector<std::array<double, 2>> ce_tour(mesures.size(), {0, 0});
            for (size_t i = 0; i < n; ++i) {
                const size_t j = (i + static_cast<size_t>(t)) % n;
                const size_t m = j / 2;
                const int k = static_cast<int>(j % 2);
                if (k == 1 && !mesures[m].sansJournaux)
                    continue;
                QDir::setCurrent(classes[k].dossier);
                QElapsedTimer chrono;
                chrono.start();
                mesures[m].faire(classes[k]);
                ce_tour[m][static_cast<size_t>(k)] =
                    static_cast<double>(chrono.nsecsElapsed()) / 1e6;
            }
            for (size_t m = 0; m < mesures.size(); ++m) {
                for (size_t k = 0; k < 2; ++k)
                    temps[m][k].push_back(ce_tour[m][k]);
                if (mesures[m].sansJournaux)
                    rapports[m].push_back(ce_tour[m][0] / ce_tour[m][1]);
                surBrute[m].push_back(ce_tour[m][0] / ce_tour[0][0]);
            }
        }

        // What the class's journals hold, to read the figures by.
        QDir::setCurrent(classes[0].dossier);
        const QList<summary::BilanEleve>& classe = classes[0].fenetre->modele().classe();
        std::array<qint64, 7> fautes{};
        qint64 reponses = 0;
        for (const summary::BilanEleve& e : classe) {
            reponses += e.grille.reponses;
            for (size_t i = 0; i < fautes.size(); ++i)
                fautes[i] += e.grille.nombres[i];
        }
        qint64 lignes = 0, placees = 0, justes = 0;
        int niveauMax = 0;
        for (const summary::JournalEleve& j : summary::lireJournaux())
            for (const players::LigneJournal& l : j.lignes) {
                ++lignes;
                placees += l.tiges ? 1 : 0;
                justes += l.erreur == exercises::Erreur::Juste ? 1 : 0;
                niveauMax = std::max(niveauMax, l.niveau);
            }
        const double moFiches =
            static_cast<double>(mesures::lireOctets(players::dossierEleves)) / 1e6;
        const double moJournaux = static_cast<double>(mesures::lireOctets(
                                      players::dossierEleves + players::nomDossierJournal)) /
                                  1e6;
        std::printf("\n%d élèves × %d lignes de journal : %.1f Mo de fiches, %.1f Mo de "
                    "journaux (%lld lignes), %d lignes dans la grille\n",
                    taille.eleves, taille.lignesJournal, moFiches, moJournaux,
                    static_cast<long long>(lignes), classes[0].fenetre->grille().rowCount());
        std::printf("%.0f %% des réponses justes, %.0f %% en plaçant les boules, niveaux 1 à "
                    "%d\n",
                    lignes ? 100.0 * static_cast<double>(justes) / lignes : 0.0,
                    lignes ? 100.0 * static_cast<double>(placees) / lignes : 0.0, niveauMax);
        std::printf("réponses des 10 dernières séries : %lld, dont fautes :",
                    static_cast<long long>(reponses));
        for (size_t i = 0; i < fautes.size(); ++i)
            std::printf(" %s %.1f %%",
                        exercises::codeErreur(exercises::erreursRangees[i]).toUtf8().constData(),
                        reponses ? 100.0 * static_cast<double>(fautes[i]) / reponses : 0.0);
        std::printf("\nmédianes de %d tours, en ms ; avec/sans : rapport dans le même tour ; "
                    "÷ brute : rapport à la lecture brute (avec journaux) du même tour\n",
                    tours);
        colonne("", 34);
        std::printf("%14s%14s%12s", "sans journaux", "avec grille", "avec/sans");
        colonne("", 5);
        std::printf("÷ brute\n");
        for (size_t m = 0; m < mesures.size(); ++m) {
            colonne(mesures[m].nom, 34);
            if (mesures[m].sansJournaux)
                std::printf("%11.1f ms", mesures::mediane(temps[m][1]));
            else
                std::printf("%14s", "-");
            std::printf("%11.1f ms", mesures::mediane(temps[m][0]));
            if (mesures[m].sansJournaux)
                std::printf("%11.2fx", mesures::mediane(rapports[m]));
            else
                std::printf("%12s", "-");
            std::printf("%11.1fx\n", mesures::mediane(surBrute[m]));
        }
        QDir::setCurrent(ancien);
    }
    return 0;
}
