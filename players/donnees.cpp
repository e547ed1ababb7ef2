// One pupil's data: listed, and copied out for a parent's request.
#include "players/donnees.h"

#include "players/effacement.h"
#include "players/fichiers.h"
#include "players/stockage.h"

#include "disque/remplacement.h"
#include "disque/systeme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace players {

namespace {

// lstat() measures a link itself, not its target. A file that is gone or cannot be examined counts
// as 0 bytes, so the listing goes on.
qint64 tailleDe(const QString& chemin) {
    struct stat st {};
    return ::lstat(QFile::encodeName(chemin).constData(), &st) == 0 ? qint64(st.st_size) : 0;
}

// The name a copy takes in the export folder.
QString nomDeCopie(const Emplacement& eleve, const FichierDonnee& f) {
    // The paths are compared as text, which works because fichiersAEffacer() builds them with
    // these same functions.
    if (f.chemin == cheminFiche(eleve))
        return QStringLiteral("%1 - fiche.txt").arg(eleve.nom);
    if (f.chemin == cheminParametres(eleve))
        return QStringLiteral("%1 - réglages.txt").arg(eleve.nom);
    if (f.chemin == cheminJournal(eleve))
        return QStringLiteral("%1 - journal.txt").arg(eleve.nom);
    return QStringLiteral("%1 - renvoi %2.txt")
        .arg(eleve.nom, QFileInfo(f.chemin).completeBaseName());
}

// `chemin` with the links of its part that exists resolved, the rest as it is.
QString cheminReel(const QString& chemin) {
    // canonicalFilePath() gives an empty text for a path that does not exist, so the missing end
    // is set aside first. With /a/lien a link to /b, and /a/lien/x/y asked for, the loop puts y
    // then x into `reste`, stops at /a/lien and returns /b/x/y.
    QString reste;
    QFileInfo ici(QDir::cleanPath(QDir::current().absoluteFilePath(chemin)));
    while (!ici.exists() && !ici.isRoot()) {
        reste = QLatin1Char('/') + ici.fileName() + reste;
        ici = QFileInfo(ici.absolutePath());
    }
    return ici.canonicalFilePath() + reste;
}

// A field is quoted only when it holds a separator, a quote or a newline, its own quotes being
// doubled: a;"b" becomes "a;""b""".
QString enCsv(QString champ) {
    if (champ.contains(QLatin1Char(';')) || champ.contains(QLatin1Char('"')) ||
        champ.contains(QLatin1Char('\n'))) {
        champ.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QLatin1Char('"') + champ + QLatin1Char('"');
    }
    return champ;
}

} // namespace

// The files come from the search an erase also uses, so what is listed here is what an erase would
// look for. A name that no pupil may have gives no files.
DonneesEleve donneesEleve(const Emplacement& eleve) {
    DonneesEleve d{eleve, {}, 0, std::nullopt, std::nullopt};
    for (const FichierEleve& f : fichiersAEffacer(eleve))
        d.fichiers << FichierDonnee{f.chemin, f.quoi, tailleDe(f.chemin)};
    // When the journal cannot be read, the files gathered above are kept, with 0 answers and no
    // dates.
    try {
        const QList<LigneJournal> journal = lireJournalDe(eleve);
        d.reponses = int(journal.size());
        if (!journal.isEmpty()) {
            // First and last by their place in the journal; the times are not compared.
            d.premiere = journal.first().quand;
            d.derniere = journal.last().quand;
        }
    } catch (const FicheError&) {
    }
    return d;
}

QByteArray csvJournalEleve(const QList<LigneJournal>& journal) {
    // The UTF-8 byte order mark, by which spreadsheets recognise the encoding; without it the
    // accents of the title line may come out garbled.
    QByteArray csv("\xEF\xBB\xBF");
    csv += QStringLiteral("Date;Heure;Niveau;Nombre demandé;Réponse donnée;Boules "
                          "(centaines.dizaines.unités);Temps (s);Type d'erreur\r\n")
               .toUtf8();
    for (const LigneJournal& l : journal) {
        // The journal's own line, read back field by field.
        const QList<QByteArray> champs = formaterLigneJournal(l).trimmed().split(';');
        QStringList ligne{l.quand.date().toString(QStringLiteral("dd/MM/yyyy")),
                          l.quand.time().toString(QStringLiteral("HH:mm:ss"))};
        // Starts at 1 because field 0, the date and time together, is already split into the first
        // two columns.
        for (qsizetype i = 1; i < champs.size(); ++i)
            ligne << enCsv(QString::fromUtf8(champs[i]));
        // Field n of the journal's line lands in column n + 1, so column 6 is field 5, the
        // seconds. The dots of column 5 separate hundreds, tens and units and must stay.
        if (ligne.size() > 6)
            ligne[6].replace(QLatin1Char('.'), QLatin1Char(',')); // "4,2" for a French spreadsheet
        csv += ligne.join(QLatin1Char(';')).toUtf8() + "\r\n";
    }
    return csv;
}

QStringList exporterDonnees(const Emplacement& eleve, const QString& dossier,
                            const QList<std::pair<QString, QByteArray>>& autres) {
    const QString echec = QStringLiteral("Les données de %1 n'ont pas été copiées").arg(eleve.nom);
    // Checked before mkpath(), so that a refused folder is not created among the pupils first.
    if (dansLeDossierEleves(cheminReel(dossier)))
        throw FicheError(QStringLiteral("%1 : le dossier « %2 » est dans le dossier des élèves ; "
                                        "choisissez un dossier en dehors.")
                             .arg(echec, dossier));
    if (!QDir().mkpath(dossier) || !QFileInfo(dossier).isDir())
        throw FicheError(
            QStringLiteral("%1 : le dossier « %2 » ne peut pas être créé.").arg(echec, dossier));
    // Now that the folder exists, its whole path can be resolved, and the check is made again on
    // the real place.
    const QString reel = QFileInfo(dossier).canonicalFilePath();
    if (dansLeDossierEleves(reel))
        throw FicheError(QStringLiteral("%1 : le dossier « %2 » est dans le dossier des élèves ; "
                                        "choisissez un dossier en dehors.")
                             .arg(echec, dossier));
    // Her files as they are, read under her lock so that no save is half seen.
    QList<std::pair<QString, QByteArray>> copies;
    {
        // The lock lasts for this block only: everything is read into memory here, and the copies
        // are written after it is released. A read that throws therefore leaves no copy behind.
        const VerrouFichiers verrou(VerrouFichiers::deEleve(eleve.nom), cheminFiche(eleve),
                                    eleve.nom);
        const QList<FichierEleve> fichiers = fichiersAEffacer(eleve);
        // Without this, a pupil with no files would still get an export made of `autres` alone.
        if (fichiers.isEmpty())
            throw FicheError(
                QStringLiteral("%1 : aucun fichier de %2 n'a été trouvé.").arg(echec, eleve.nom));
        for (const FichierEleve& f : fichiers) {
            const FichierDonnee d{f.chemin, f.quoi, 0};
            copies << std::pair{nomDeCopie(eleve, d), lireFichierAjoute(f.chemin, eleve.nom)};
        }
        // The journal goes out twice, as its raw text above and as CSV here.
        if (existe(cheminJournal(eleve)))
            copies << std::pair{QStringLiteral("%1 - journal.csv").arg(eleve.nom),
                                csvJournalEleve(lireJournalDe(eleve))};
    }
    copies << autres;
    QStringList ecrits;
    QStringList rates;
    const QByteArray prefixe = QFile::encodeName(QDir(reel).filePath(QStringLiteral(".tarvelo-")));
    for (const auto& [nom, octets] : std::as_const(copies)) {
        const QString chemin = QDir(dossier).filePath(nom);
        disque::Remplacement r;
        r.nom = QFile::encodeName(chemin);
        r.prefixe = prefixe;
        struct stat st {};
        // `ancien` points to `st`, which must stay alive until remplacer() returns; it is set only
        // when a file of that name is already there.
        if (::stat(r.nom.constData(), &st) == 0)
            r.ancien = &st;
        // A failure does not stop the loop: the other copies are still tried, and the exception
        // below names both the written and the failed ones.
        if (const int err = disque::remplacer(r, octets); err != 0)
            rates << QStringLiteral("« %1 » (%2)").arg(chemin, disque::raisonSysteme(err));
        else
            ecrits << chemin;
    }
    if (!rates.isEmpty())
        throw FicheError(
            QStringLiteral("%1 en entier. Écrits : %2. Pas écrits : %3.")
                .arg(echec,
                     ecrits.isEmpty() ? QStringLiteral("aucun") : ecrits.join(QStringLiteral(", ")),
                     rates.join(QStringLiteral(", "))));
    return ecrits;
}

} // namespace players
