/*
 * Undoes the last import a class remembers, then words the outcome for the teacher. Each
 * remembered name ends up in one of four groups: absent, kept, erased or failed. Only the failed
 * names are written back to the depot, and this happens once, after the loop. The report reads the
 * four groups and leaves out the empty ones.
 */
#include "game/annulationimport.h"

#include "players/fiche.h"

namespace game {

namespace {

// A result line after the record's three lines ("*_*", the level, "Tes
// résultats :"), or a line in the journal: the pupil has played.
bool aJoue(players::DepotClasse& depot, const QString& nom) {
    // The loop starts at index 3 to skip the record's heading lines, and blank lines after them
    // don't count as a result.
    const players::Fiche fiche = players::analyserFiche(depot.lireFiche(nom), nom);
    for (qsizetype i = 3; i < fiche.lignes.size(); ++i)
        if (!fiche.lignes[i].trimmed().isEmpty())
            return true;
    // Reached when the record shows no result: one journal entry is then enough to keep the pupil.
    return !depot.journal({nom, false}).isEmpty();
}

} // namespace

AnnulationImport annulerImportation(players::DepotClasse& depot, const Effacement& effacer) {
    AnnulationImport a;
    QStringList restants;
    for (const QString& nom : depot.derniereImportation()) {
        if (!depot.ficheExiste(nom)) {
            a.absents << nom;
            continue;
        }
        // The check and the erase share one try: if reading the record throws, the erase is not
        // reached and the pupil counts as failed.
        try {
            if (aJoue(depot, nom)) {
                a.gardes << nom;
                continue;
            }
            effacer(nom);
            a.effaces << nom;
        } catch (const players::FicheError& e) {
            a.echecs << e.message();
            // Kept and absent pupils are not put back. If A has played, B is erased and C fails,
            // the next attempt sees C alone.
            restants << nom;
        }
    }
    // The erases are already done here, so a failure to save the remaining names is reported
    // beside them instead of hiding the result.
    try {
        depot.retenirImportation(restants);
    } catch (const players::FicheError& e) {
        a.echecs << e.message();
    }
    return a;
}

QString rapportAnnulation(const AnnulationImport& a) {
    // Each name whole up to the length a box shows (players::cite).
    const auto liste = [](const QStringList& noms) {
        QStringList cites;
        for (const QString& n : noms)
            cites << players::cite(n);
        return cites.join(QStringLiteral(", "));
    };
    // "Lucas B." ends its sentence with its own full stop.
    const auto phrase = [](const QString& debut, const QStringList& noms, const QString& suite) {
        // The names are substituted last, so a "%1" inside one isn't taken for a placeholder. No
        // full stop is added after a full stop or an ellipsis.
        return QStringLiteral("%1 (%2) : %3").arg(debut).arg(noms.size()).arg(suite) +
               (suite.endsWith(QLatin1Char('.')) || suite.endsWith(QChar(0x2026))
                    ? QString()
                    : QStringLiteral("."));
    };
    QStringList texte;
    if (!a.effaces.isEmpty())
        texte << phrase(QStringLiteral("Effacés"), a.effaces, liste(a.effaces));
    if (!a.gardes.isEmpty())
        texte << phrase(QStringLiteral("Gardés, car ils ont déjà joué"), a.gardes, liste(a.gardes));
    if (!a.absents.isEmpty())
        texte << phrase(QStringLiteral("Plus dans la classe, renommés, archivés ou effacés depuis"),
                        a.absents, liste(a.absents));
    // Failures are full sentences, so they get a line each instead of a comma-separated list.
    if (!a.echecs.isEmpty()) {
        QStringList lignes{QStringLiteral("Non effacés (%1) :").arg(a.echecs.size())};
        for (const QString& e : a.echecs)
            lignes << QStringLiteral("• ") + e;
        texte << lignes.join(QLatin1Char('\n'));
    }
    if (texte.isEmpty())
        texte << QStringLiteral("Cette importation n'avait inscrit personne.");
    return texte.join(QStringLiteral("\n\n"));
}

} // namespace game
