// Shows the class summary over a made-up class of 30 pupils through the real
// window, for screenshots, and writes the printed sheets as PDF:
//
//   tarvelo_bilan_drive <shots-dir> [pupil]
//   tarvelo_bilan_drive <shots-dir> <pupil> bloque
//
// The second form makes `pupil` stuck (three series run to their end with no
// point, today) and shows the summary on the whole screen sorted by its
// remark, for bilan-bloque-<width>x<height>.png.
//
// Run in an empty working directory under a virtual X server
// (scripts/bilan-screenshots.sh); screenshots with ImageMagick's `import`.
#include "app/qtservices.h"
#include "players/journal.h"
#include "players/stockage.h"
#include "summary/bilanclasse.h"
#include "summary/bilancommande.h"
#include "summary/bilanfeuille.h"
#include "summary/bilanwindow.h"
#include "summary/grillemodele.h"
#include "tests/e2e/photo.h"
#include "tests/support/classefactice.h"
#include "window/resourcetable.h"
#include "window/tform1.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QPdfWriter>
#include <QProcess>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <cstdio>

namespace {

// Gabriel's last ten series, in October, each with a few upper beads taken
// for 1: the one mistake that dominates, which the grid advises on.
void journalDeGabriel() {
    const int demandes[] = {7, 2, 6, 9, 3, 8, 1, 5, 4, 7, 6, 2, 8};
    for (int serie = 0; serie < 10; ++serie)
        for (int q = 0; q < 25; ++q) {
            players::LigneJournal l;
            l.quand = players::heureDuJournal(QDate(2026, 10, 5).addDays(serie),
                                              QTime(9, 30).addSecs(q * 4));
            l.niveau = 1;
            l.demande = demandes[(serie + q) % std::size(demandes)];
            // One answer in five with the upper bead counted as 1 (7 -> 3).
            const bool faute = q % 5 == 2 && l.demande >= 5;
            l.donne = faute ? l.demande - 4 : l.demande;
            l.tiges = exercises::Tiges{0, 0, l.donne};
            l.dixiemes = 38 + (q * 7) % 30;
            l.erreur = exercises::classer(l.demande, l.donne, l.tiges);
            players::ajouterAuJournal(QStringLiteral("Gabriel"), l);
        }
}

// Three series at `nom`'s level run to their end today without a right
// answer: no line in her record, a start and an end in her journal.
void seriesSansPoint(const QString& nom) {
    const int niveau = players::lireFiche(nom).niveau;
    const QDate aujourdhui = QDate::currentDate();
    for (int s = 0; s < 3; ++s) {
        const QTime debut = QTime(9, 0).addSecs(s * 600);
        players::ajouterMarque(nom, players::MarqueSerie{players::heureDuJournal(aujourdhui, debut),
                                                         false, niveau, 0, 0, 0});
        for (int q = 0; q < 6; ++q) {
            players::LigneJournal l;
            l.quand = players::heureDuJournal(aujourdhui, debut.addSecs(20 + q * 20));
            l.niveau = niveau;
            l.demande = 8;
            l.donne = 4;
            l.dixiemes = 180;
            l.erreur = exercises::classer(l.demande, l.donne, l.tiges);
            players::ajouterAuJournal(nom, l);
        }
        players::ajouterMarque(
            nom, players::MarqueSerie{players::heureDuJournal(aujourdhui, debut.addSecs(154)), true,
                                      niveau, 0, 154, 0});
    }
}

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc < 2) {
        std::fprintf(stderr, "usage: tarvelo_bilan_drive <shots-dir> [pupil]\n");
        return 2;
    }
    QApplication app(argc, argv);
    const QString photos = QString::fromLocal8Bit(argv[1]);
    const QString eleve = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("Emma");
    const bool bloque = argc > 3 && QByteArray(argv[3]) == "bloque";
    ClasseFactice classe;
    classe.lignesJournal = 1000; // about forty series each: the mistakes grid filled
    classe.marques = true;
    creerClasseFactice(classe);
    journalDeGabriel();
    if (bloque)
        seriesSansPoint(eleve);

    const ResourceTable ressources = ResourceTable::catalogue();
    // The summary linked in, so that its window can be driven.
    QtServices services({QStringLiteral(TARVELO_MODULES_CONSTRUITS)});
    summary::BilanClasse bilanClasse;
    TForm1 form(Services{services.dialogs, services.clock, services.random, services.sounds,
                         services.lifecycle, bilanClasse, services.disk},
                ressources);
    form.move(0, 0);
    form.show();
    pause(300);

    form.findChild<QAction*>(QStringLiteral("MenuBilan"))->trigger();
    auto* fenetre = form.findChild<summary::BilanWindow*>();
    if (bloque) {
        // As a teacher finds her: the whole screen, sorted by the remark.
        const QRect ecran = fenetre->screen()->availableGeometry();
        fenetre->setGeometry(ecran);
        pause(300); // laid out at that size before the chosen row is scrolled into sight
        fenetre->table()->sortByColumn(static_cast<int>(summary::Colonne::Remarque),
                                       Qt::AscendingOrder);
        fenetre->choisir(eleve);
        pause(800);
        photo(photos +
              QStringLiteral("/bilan-bloque-%1x%2.png").arg(ecran.width()).arg(ecran.height()));
        fenetre->close();
        form.hide();
        return 0;
    }
    fenetre->move(0, 0);
    fenetre->resize(1100, 780);
    fenetre->choisir(eleve);
    pause(800);
    photo(photos + QStringLiteral("/bilan.png"));

    // The first pupil the grid has an advice for: her row, her wrong answers.
    const summary::GrilleModele& grille = fenetre->grille();
    for (int r = 0; r < grille.rowCount(); ++r)
        if (!grille.index(r, summary::GrilleModele::colonneConseil).data().toString().isEmpty()) {
            fenetre->choisir(grille.eleve(r).prenom);
            break;
        }
    pause(500);
    photo(photos + QStringLiteral("/bilan-erreurs.png"));

    // Sorted by best score, the unreadable record chosen (the made-up class's 28th pupil).
    fenetre->table()->sortByColumn(static_cast<int>(summary::Colonne::Meilleur),
                                   Qt::DescendingOrder);
    fenetre->choisir(QStringLiteral("Mathis"));
    pause(500);
    photo(photos + QStringLiteral("/bilan-tri.png"));

    int code = summary::ecrireBilan(photos + QStringLiteral("/bilan-classe.pdf"));
    QPdfWriter pdf(photos + QStringLiteral("/fiche-eleve.pdf"));
    pdf.setResolution(600);
    const int ligne = fenetre->modele().ligneDe(eleve);
    if (ligne < 0 ||
        !summary::peindreEleve(pdf, fenetre->modele().eleve(ligne), QDate::currentDate()))
        code = 1;
    fenetre->close();
    form.hide();
    return code;
}
