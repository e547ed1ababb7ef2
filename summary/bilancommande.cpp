/*
 * Turns one file name into one written file and an exit code, with messages on the standard
 * streams. The name is checked first, before any record is read; its ending then chooses between
 * the journal's answers and the class sheet, and the extension between CSV and PDF. Both routes
 * build the whole content in memory and hand it to enregistrerBilan, whose result decides the exit
 * code.
 */
#include "summary/bilancommande.h"

#include "players/dossierclasse.h"
#include "summary/bilan.h"
#include "summary/bilanfeuille.h"
#include "summary/bilanfichier.h"

#include <QDate>
#include <QFileInfo>

#include <cstdio>

namespace summary {

namespace {

void erreur(const QString& texte) {
    // The converted bytes are a temporary that lives until fprintf returns, so the pointer from
    // constData stays valid for the call.
    std::fprintf(stderr, "tarvelo : %s\n", texte.toLocal8Bit().constData());
}

int ecrireJournal(const QString& fichier) {
    const QList<JournalEleve> classe = lireJournaux();
    if (const BilanEnregistre fait = enregistrerBilan(fichier, csvJournal(classe)); !fait.ecrit) {
        erreur(fait.message);
        return 1;
    }
    qsizetype reponses = 0;
    for (const JournalEleve& e : classe)
        reponses += e.lignes.size();
    // The three values go into a single arg call, which replaces the markers at one go: a file
    // name that itself contains "%1" is printed as it is.
    std::printf("%s\n",
                QStringLiteral("Journal de %1, %2, écrit dans « %3 ».")
                    .arg(nombreDe(classe.size(), QStringLiteral("élève"), QStringLiteral("élèves")),
                         nombreDe(reponses, QStringLiteral("réponse"), QStringLiteral("réponses")),
                         fichier)
                    .toLocal8Bit()
                    .constData());
    return 0;
}

} // namespace

int ecrireBilan(const QString& fichier) {
    if (fichier.isEmpty()) {
        erreur(QStringLiteral("--bilan attend le fichier à écrire, par exemple "
                              "« --bilan bilan.csv » ou « --bilan bilan.pdf »."));
        return 1;
    }
    // Lower-cased so that "Bilan.PDF" is accepted; the suffix is what follows the last dot, "csv"
    // for "ce1.mai.csv".
    const QString extension = QFileInfo(fichier).suffix().toLower();
    if (extension != QLatin1String("csv") && extension != QLatin1String("pdf")) {
        erreur(
            QStringLiteral("« %1 » : le bilan s'écrit dans un fichier .csv ou .pdf.").arg(fichier));
        return 1;
    }
    // Tested before the journal branch, so that the refusal covers both kinds of file.
    if (dansDossierEleves(fichier)) {
        erreur(refusDossierEleves());
        return 1;
    }

    // "…-journal.csv": every answer of every pupil rather than the class sheet.
    if (QFileInfo(fichier).fileName().endsWith(QLatin1String("-journal.csv"), Qt::CaseInsensitive))
        return ecrireJournal(fichier);

    const QList<BilanEleve> classe = lireClasse();
    if (classe.isEmpty()) {
        // Most often started from another folder than the class's.
        erreur(QStringLiteral("aucune classe ici : aucune fiche d'élève dans « %1 ». Donnez le "
                              "dossier de la classe avec --dossier, par exemple « tarvelo "
                              "--dossier /chemin/de/la/classe --bilan %2 ». Rien n'a été écrit.")
                   .arg(cheminDossierEleves(), fichier));
        return 1;
    }
    const QByteArray octets =
        extension == QLatin1String("csv")
            ? csvClasse(classe, QDate::currentDate())
            : feuillePdf(QStringLiteral("Bilan de la classe"), 600, [&](QPagedPaintDevice& pdf) {
                  return peindreClasse(pdf, classe, QDate::currentDate());
              });
    // feuillePdf gives no bytes when drawing fails; stopping here keeps an empty sheet from being
    // written.
    if (octets.isEmpty()) {
        erreur(QStringLiteral("Le bilan n'a pas pu être dessiné pour « %1 ».").arg(fichier));
        return 1;
    }
    if (const BilanEnregistre fait = enregistrerBilan(fichier, octets); !fait.ecrit) {
        erreur(fait.message);
        return 1;
    }
    // Unreadable records do not change the exit code, they are only counted: two among 25 pupils
    // end the message with "(2 fiches illisibles)".
    int illisibles = 0;
    for (const BilanEleve& e : classe)
        illisibles += e.lisible() ? 0 : 1;
    std::printf("%s\n",
                QStringLiteral("Bilan de %1 écrit dans « %2 »%3.")
                    .arg(nombreDe(classe.size(), QStringLiteral("élève"), QStringLiteral("élèves")),
                         fichier,
                         illisibles > 0 ? QStringLiteral(" (%1)").arg(nombreDe(
                                              illisibles, QStringLiteral("fiche illisible"),
                                              QStringLiteral("fiches illisibles")))
                                        : QString())
                    .toLocal8Bit()
                    .constData());
    return 0;
}

} // namespace summary
