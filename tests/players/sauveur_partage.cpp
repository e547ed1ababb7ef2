// One copy of the game saving series to one record, for the test of a class
// folder seen through two mounts of a share:
//
//   sauveur_partage <class folder> <pupil> <tag> <series>
//
// saves the lines "<tag> 0" to "<tag> <series - 1>" to the pupil's record of
// the class in that folder, one series after the other, trying again a series
// the lock was not got for (as the game keeps it pending). Exits 1 if one
// could not be saved.
#include "players/fiche.h"
#include "players/stockage.h"

#include <QDir>
#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage : sauveur_partage <dossier> <élève> <marque> <séries>\n");
        return 2;
    }
    if (!QDir::setCurrent(QString::fromLocal8Bit(argv[1])))
        return 2;
    const QString eleve = QString::fromLocal8Bit(argv[2]);
    const QString marque = QString::fromLocal8Bit(argv[3]);
    const int series = std::atoi(argv[4]);
    for (int i = 0; i < series; ++i) {
        for (int essai = 0;; ++essai) {
            try {
                players::ajouterResultat(players::Ecriture{
                    eleve, QStringLiteral("%1 %2").arg(marque).arg(i), 3, 3, false, false});
                break;
            } catch (const players::FicheError& e) {
                std::fprintf(stderr, "%s\n", qPrintable(e.message()));
                if (essai == 3)
                    return 1;
            }
        }
    }
    return 0;
}
