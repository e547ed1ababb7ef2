// One copy of the game saving series to one record, for the test of a class
// folder seen through two mounts of a share:
//
//   sauveur_partage <class folder> <pupil> <tag> <series>
//
// saves the lines "<tag> 0" to "<tag> <series - 1>" to the pupil's record of
// the class in that folder, one series after the other. Exits 1, saying why,
// at the first series that could not be saved: with one other copy at work,
// every save gets its lock in time.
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
        try {
            players::ajouterResultat(players::Ecriture{
                eleve, QStringLiteral("%1 %2").arg(marque).arg(i), 3, 3, false, false});
        } catch (const players::FicheError& e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.message()));
            return 1;
        }
    }
    return 0;
}
