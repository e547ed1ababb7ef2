/*
 * Carries out the erase and export commands for one pupil. commandeDonnees picks the command and
 * supplies the real terminal, the standard streams and the PDF maker; the two commands receive
 * these as parameters and depend on no particular source for them. Both first resolve the typed
 * name through eleveNomme, then act, and turn a FicheError into a message and exit code 1.
 */
#include "app/commandesdonnees.h"

#include "app/lignedecommande.h"
#include "app/modules.h"
#include "players/donnees.h"
#include "players/dossierclasse.h"
#include "players/effacement.h"

#include <QDate>
#include <QTextStream>

#include <cstdio>
#include <unistd.h>

QuestionTerminal questionSurLeTerminal() {
    return [](const QString& question) -> std::optional<QString> {
        // Tested before anything is printed: with piped or redirected input the question is not
        // shown and no line is consumed as an answer.
        if (!::isatty(STDIN_FILENO))
            return std::nullopt;
        QTextStream sortie(stdout);
        // Flushed so that the question is visible before readLine blocks. At end of input readLine
        // gives a null string, which still counts as an answer and is refused by commandeEffacer.
        sortie << question << ' ' << Qt::flush;
        QTextStream entree(stdin);
        return entree.readLine();
    };
}

int commandeDonnees(const LigneDeCommande& ligne) {
    QTextStream sortie(stdout);
    QTextStream erreurs(stderr);
    // Erasing wins when both options are given; the export is then not run.
    if (!ligne.effacer.isEmpty())
        return commandeEffacer(ligne.effacer, ligne.oui, questionSurLeTerminal(), sortie, erreurs);
    // Captured by reference below, which holds because commandeExporter calls the function before
    // it returns and does not keep it.
    LazyClassSummary bilan;
    return commandeExporter(
        ligne.donnees, ligne.donneesDossier,
        [&bilan](const players::Emplacement& e) {
            return bilan.pupilSheet(e.nom, e.archive, QDate::currentDate());
        },
        sortie, erreurs);
}

namespace {

// The pupil `saisie` names; none, with the candidates told, for no pupil or two.
std::optional<players::Emplacement> eleveNomme(const QString& saisie, QTextStream& erreurs) {
    const players::EleveCherche cherche = players::chercherEleve(saisie);
    // The refusal is completed with the folder searched, so that a wrong class folder can be told
    // from a mistyped name.
    if (!cherche.eleve)
        erreurs << cherche.refus
                << QStringLiteral(" (dossier des élèves : %1)\n").arg(cheminDossierEleves())
                << Qt::flush;
    return cherche.eleve;
}

} // namespace

int commandeExporter(const QString& saisie, const QString& dossier,
                     const std::function<QByteArray(const players::Emplacement&)>& feuille,
                     QTextStream& sortie, QTextStream& erreurs) {
    const std::optional<players::Emplacement> trouvee = eleveNomme(saisie, erreurs);
    if (!trouvee)
        return 1;
    const players::Emplacement& eleve = *trouvee;
    QList<std::pair<QString, QByteArray>> autres;
    // An empty function and an empty result are treated alike: the export goes on without the
    // sheet, says so at the end and still returns 0.
    const QByteArray pdf = feuille ? feuille(eleve) : QByteArray();
    if (!pdf.isEmpty())
        autres << std::pair{QStringLiteral("%1 - résumé.pdf").arg(eleve.nom), pdf};
    try {
        const QStringList ecrits = players::exporterDonnees(eleve, dossier, autres);
        sortie << QStringLiteral("Les données de %1 ont été copiées :\n").arg(eleve.nom);
        for (const QString& f : ecrits)
            sortie << QStringLiteral("  ") << f << '\n';
        if (pdf.isEmpty())
            sortie << QStringLiteral("Sa fiche en PDF n'a pas pu être faite (le module du bilan "
                                     "manque).\n");
        sortie << Qt::flush;
        return 0;
    } catch (const players::FicheError& e) {
        erreurs << e.message() << '\n' << Qt::flush;
        return 1;
    }
}

int commandeEffacer(const QString& saisie, bool oui, const QuestionTerminal& demander,
                    QTextStream& sortie, QTextStream& erreurs) {
    const std::optional<players::Emplacement> trouvee = eleveNomme(saisie, erreurs);
    if (!trouvee)
        return 1;
    const players::Emplacement& eleve = *trouvee;
    if (!oui) {
        // No function to ask with counts as having no terminal. Both give no answer at all, which
        // gets its own message about --oui, unlike an answer that declines.
        const std::optional<QString> reponse =
            demander ? demander(players::questionEffacement(eleve) +
                                QStringLiteral(" Tapez « oui » pour effacer :"))
                     : std::nullopt;
        if (!reponse) {
            erreurs << QStringLiteral("Rien n'a été effacé : sans terminal pour le confirmer, "
                                      "ajoutez --oui pour effacer %1.\n")
                           .arg(eleve.nom)
                    << Qt::flush;
            return 1;
        }
        // Spaces and capitals are ignored, so " Oui " and "O" both confirm. Anything else, an
        // empty line included, erases nothing.
        const QString r = reponse->trimmed().toLower();
        if (r != QLatin1String("oui") && r != QLatin1String("o")) {
            erreurs << QStringLiteral("Rien n'a été effacé.\n") << Qt::flush;
            return 1;
        }
    }
    try {
        const QStringList effaces = players::effacerEleve(eleve);
        // The name and the archive mark come from the Emplacement held here, so they can still be
        // printed after the files are gone.
        sortie << QStringLiteral("Tous les fichiers de %1%2 ont été effacés :\n")
                      .arg(eleve.nom, eleve.archive ? QStringLiteral(" (archives)") : QString());
        for (const QString& f : effaces)
            sortie << QStringLiteral("  ") << f << '\n';
        sortie << Qt::flush;
        return 0;
    } catch (const players::FicheError& e) {
        erreurs << e.message() << '\n' << Qt::flush;
        return 1;
    }
}
