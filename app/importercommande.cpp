/*
 * Runs a class list import in fixed steps: check the class folder, read the list, ask whether it
 * is refused, then register the pupils. The first step that reports a problem ends the run with
 * code 1, and the report is printed only after the last one succeeds.
 */
#include "app/importercommande.h"

#include "game/modeleclasse.h"

#include <QFileInfo>

namespace {

// How the list was read: its column of first names, and of surnames.
QString lecture(const players::ListeClasse& liste) {
    // Tested first because the column numbers below index into titres.
    if (liste.titres.isEmpty())
        return QStringLiteral("Pas de ligne de titres : les prénoms sont lus dans la première "
                              "colonne.");
    QString texte =
        QStringLiteral("Prénoms lus dans la colonne « %1 »").arg(liste.titres[liste.colonne]);
    // A negative column means that no surname column was found.
    if (liste.colonneFamille >= 0)
        texte += QStringLiteral(", noms de famille dans la colonne « %1 »")
                     .arg(liste.titres[liste.colonneFamille]);
    return texte + QLatin1Char('.');
}

} // namespace

int importerEnLigneDeCommande(players::DepotClasse& depot, const QString& fichier,
                              QTextStream& sortie, QTextStream& erreurs) {
    const QString nom = QFileInfo(fichier).fileName();
    if (const QString probleme = depot.probleme(); !probleme.isEmpty()) {
        erreurs << probleme << Qt::endl;
        return 1;
    }
    game::ImportClasse import(depot, fichier);
    import.lire();
    // Asked after reading, which it judges, and before executer, so a refused list registers
    // nobody.
    if (const QString refus = import.refus(nom); !refus.isEmpty()) {
        erreurs << refus << Qt::endl;
        return 1;
    }
    import.executer();
    if (!import.erreur().isEmpty()) {
        erreurs << import.erreur() << Qt::endl;
        return 1;
    }
    sortie << lecture(import.liste()) << "\n\n" << import.rapport(nom) << Qt::endl;
    return 0;
}
