// The journals' keeping time and the clean-up of their old lines.
#include "players/conservation.h"

#include "players/eleves.h"
#include "players/fichiers.h"
#include "players/journal.h"
#include "players/stockage.h"

#include "services/services.h"

#include "disque/systeme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace players {

namespace {

// Reads and rewrites the class's setting for how many months journals are kept, then applies it:
// the months become a cut-off at midnight, and each journal, of the class then of the archives, is
// filtered line by line against it. Both the setting and the journals are read, changed and
// written back under a lock. The text functions in between work on bytes alone and touch no file.
const QByteArray cleJournal("journal");
constexpr qsizetype tailleReglagesMax = 64 * 1024;

// Whether `champ` is a date-time as the journal writes it: "2026-12-15T10:31:07".
bool estHeureDuJournal(QByteArrayView champ) {
    if (champ.size() != 19)
        return false;
    for (qsizetype i = 0; i < champ.size(); ++i) {
        const char c = champ[i];
        // The expected character at each position, where '0' stands for any digit.
        const char attendu = i == 4 || i == 7     ? '-'
                             : i == 10            ? 'T'
                             : i == 13 || i == 16 ? ':'
                                                  : '0';
        if (attendu == '0' ? (c < '0' || c > '9') : c != attendu)
            return false;
    }
    // The day must exist too: 2026-02-30 has the right shape but is refused, so elaguerJournal
    // keeps such a line.
    return QDate(champ.first(4).toInt(), champ.sliced(5, 2).toInt(), champ.sliced(8, 2).toInt())
        .isValid();
}

QByteArray lireReglagesClasse() {
    const std::optional<QByteArray> contenu =
        disque::lirePetitFichier(QFile::encodeName(cheminReglagesClasse()), tailleReglagesMax);
    // A file that gives nothing counts as empty, which conservationDe turns into the default.
    return contenu.value_or(QByteArray());
}

// The journals of `dossier` (the class's or the archives' Journal/).
QStringList journauxDe(const QString& dossier) {
    return QDir(dossier).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

QString cheminReglagesClasse() {
    return dossierParam + QStringLiteral("classe.reglages");
}

// The last line for the key decides. A value that is no number or not among dureesConservation
// resets to the default, even after a valid earlier line.
int conservationDe(const QByteArray& contenu) {
    int mois = conservationParDefaut;
    for (const QByteArray& ligne : contenu.split('\n')) {
        const QByteArray l = ligne.endsWith('\r') ? ligne.chopped(1) : ligne;
        if (!l.startsWith(cleJournal + '='))
            continue;
        bool ok = false;
        const int valeur = l.mid(cleJournal.size() + 1).trimmed().toInt(&ok);
        mois = ok && dureesConservation.contains(valeur) ? valeur : conservationParDefaut;
    }
    return mois;
}

// Replaces the first line of the key, drops its repeats and keeps the other lines in order: key k
// set to 9 in "k=1, b=2, k=3" (one per line) gives "k=9, b=2". A key not found is added at the
// end.
QByteArray avecReglage(const QByteArray& contenu, const QByteArray& cle, const QByteArray& valeur) {
    const QByteArray nouvelle = cle + '=' + valeur;
    QList<QByteArray> lignes = contenu.split('\n');
    const bool finale = contenu.endsWith('\n');
    // Splitting leaves an empty last piece after a final newline, or for empty content; kept, it
    // would add a blank line at each rewrite.
    if (finale || contenu.isEmpty())
        lignes.removeLast();
    bool remplacee = false;
    for (QByteArray& l : lignes)
        if (l.startsWith(cle + '=')) {
            l = remplacee ? QByteArray() : nouvelle;
            remplacee = true;
        }
    if (!remplacee)
        lignes << nouvelle;
    // Tests for null, not empty: only the repeats blanked above go, while blank lines of the file
    // stay.
    lignes.removeIf([](const QByteArray& l) { return l.isNull(); });
    return lignes.join('\n') + '\n';
}

int lireConservationJournal() {
    return conservationDe(lireReglagesClasse());
}

void fixerConservationJournal(int mois) {
    if (!dureesConservation.contains(mois))
        throw FicheError(
            QStringLiteral("%1 mois n'est pas une durée de conservation possible.").arg(mois));
    const QString nom = QStringLiteral("classe");
    const VerrouFichiers verrou(QStringLiteral("classe.reglages.verrou"), cheminReglagesClasse(),
                                nom);
    // Read once the lock is held, because the whole file is written back: a setting changed
    // between an earlier read and the write would be lost.
    QByteArray contenu = lireReglagesClasse();
    if (!QFileInfo(dossierParam).isDir())
        QDir().mkpath(dossierParam);
    verrou.verifier();
    ecrireFichier(cheminReglagesClasse(),
                  avecReglage(contenu, cleJournal, QByteArray::number(mois)), nom);
}

// addMonths falls back to the month's last day: one month before 31 March 2026 is 28 February.
QDateTime limiteConservation(QDate aujourdhui, int mois) {
    return heureDuJournal(aujourdhui.addMonths(-mois), QTime(0, 0));
}

// Strictly older lines go: with a limit of 2026-01-01T00:00:00, a line of 2025-12-31T23:59:59 is
// cut and one at the limit stays. Lines without a readable date-time are kept byte for byte.
QByteArray elaguerJournal(const QByteArray& contenu, const QDateTime& limite, int* retirees) {
    // Cut to 19 characters, so that a zone suffix cannot upset the comparison with the journal's
    // field.
    const QByteArray seuil = limite.toString(Qt::ISODate).left(19).toLatin1();
    QByteArray garde;
    garde.reserve(contenu.size());
    int n = 0;
    for (qsizetype debut = 0; debut < contenu.size();) {
        qsizetype fin = contenu.indexOf('\n', debut);
        // The newline belongs to its line, so both go or stay together; a last line without one
        // ends at the content's end.
        fin = fin < 0 ? contenu.size() : fin + 1;
        const QByteArrayView ligne(contenu.constData() + debut, fin - debut);
        const qsizetype pv = ligne.indexOf(';');
        // Without a semicolon the field is empty, fails the date check and the line is kept.
        const QByteArrayView champ = ligne.first(pv < 0 ? 0 : pv);
        // ISO date-times compare as their text does.
        if (estHeureDuJournal(champ) && champ < QByteArrayView(seuil))
            ++n;
        else
            garde.append(ligne);
        debut = fin;
    }
    if (retirees)
        *retirees = n;
    return garde;
}

BilanConservation appliquerConservation(const Clock& horloge) {
    BilanConservation bilan;
    const QDateTime limite = limiteConservation(horloge.today(), lireConservationJournal());
    for (const bool archive : {false, true}) {
        // The name "x" serves only to form a path from which the folder is taken.
        const QString dossier = QFile::decodeName(
            disque::dossierDe(natif(cheminJournal(Emplacement{QStringLiteral("x"), archive}))));
        for (const QString& nom : journauxDe(dossier)) {
            if (!nomAutorise(nom))
                continue;
            const QString chemin = cheminJournal(Emplacement{nom, archive});
            if (estUnLien(chemin))
                continue; // another pupil's file, or one out of the class: not this one's to cut
            try {
                // Declared outside the inner try so that the lock lasts through the read and the
                // write; the inner catch sends a journal whose lock failed to `laisses`, not to
                // `erreurs`.
                std::optional<VerrouFichiers> verrou;
                try {
                    verrou.emplace(VerrouFichiers::deEleve(nom), chemin, nom, 0);
                } catch (const FicheError&) {
                    bilan.laisses << chemin;
                    continue;
                }
                const QByteArray avant = lireFichierAjoute(chemin, nom);
                int retirees = 0;
                const QByteArray apres = elaguerJournal(avant, limite, &retirees);
                // With nothing to cut, the file is not rewritten.
                if (retirees == 0)
                    continue;
                verrou->verifier();
                ecrireFichier(chemin, apres, nom);
                // Counted after the write, so a journal that failed adds nothing to the totals.
                ++bilan.journaux;
                bilan.lignes += retirees;
            } catch (const FicheError& e) {
                // Caught per journal: one failure does not stop the others.
                bilan.erreurs << e.message();
            }
        }
    }
    return bilan;
}

} // namespace players
