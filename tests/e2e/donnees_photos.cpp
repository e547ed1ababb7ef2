// The pictures of the pupils' data windows for the README, drawn offscreen
// with grab() over a made-up class:
//
//   tarvelo_donnees_photos <shots-dir>
//
// Writes donnees-eleves.png ("Information › Données des élèves"),
// donnees-eleve.png (one pupil's data), effacer-eleve.png (the erase's
// confirmation) and nouvelle-annee.png. Run in an empty working directory
// (scripts/donnees-screenshots.sh).
#include "game/modeleclasse.h"
#include "players/depotclasse.h"
#include "players/effacement.h"
#include "services/services.h"
#include "tests/support/classefactice.h"
#include "window/donneeseleves.h"
#include "window/donneesfenetre.h"
#include "window/nouvelleannee.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <cstdio>

namespace {

class SansBoites : public Dialogs {
public:
    void message(QWidget*, const QString&) override {}
    ErrorChoice errorBox(QWidget*, const QString&) override { return ErrorChoice::Ignore; }
};

void photographier(QWidget& w, const QString& fichier) {
    w.show();
    QApplication::processEvents();
    QApplication::processEvents();
    if (!w.grab().save(fichier))
        std::fprintf(stderr, "not written: %s\n", qPrintable(fichier));
    else
        std::printf("screenshot: %s\n", qPrintable(fichier));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: tarvelo_donnees_photos <shots-dir>\n");
        return 2;
    }
    const QString sortie = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    ClasseFactice c;
    c.eleves = 12;
    c.casParticuliers = false;
    c.lignesJournal = 300;
    const QStringList noms = creerClasseFactice(c);
    players::DepotDisque depot;
    depot.preparer();
    game::ModeleClasse classe(depot);
    classe.charger();
    SansBoites boites;
    const LanceurDisque lanceur = lanceurImmediat();
    const QString zoe = noms.value(3);

    FenetreDonnees notice(depot.emplacement(), [](QWidget*, const QString&) {});
    notice.resize(900, 700);
    photographier(notice, sortie + QStringLiteral("/donnees-eleves.png"));

    FenetreDonneesEleve une(boites, classe, {zoe, false}, {}, lanceur);
    photographier(une, sortie + QStringLiteral("/donnees-eleve.png"));

    // The erase's confirmation, as the program's box shows it.
    QMessageBox question(QMessageBox::Warning, QStringLiteral("Tarvelo CE1"),
                         players::questionEffacement({zoe, false}), QMessageBox::NoButton);
    question.addButton(QStringLiteral("Effacer"), QMessageBox::DestructiveRole);
    question.setDefaultButton(
        question.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole));
    photographier(question, sortie + QStringLiteral("/effacer-eleve.png"));

    NouvelleAnnee annee(boites, classe, {}, lanceur);
    for (const int reste : {1, 4, 9}) // a few pupils who stay
        if (QListWidgetItem* item = annee.restent()->item(reste))
            item->setCheckState(Qt::Checked);
    photographier(annee, sortie + QStringLiteral("/nouvelle-annee.png"));
    return 0;
}
