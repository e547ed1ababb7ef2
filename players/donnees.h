// What the class folder keeps about one pupil, as a parent or the school's
// data-protection contact may ask to see it: her files with their sizes, the
// span of her journal, and a copy of all of it in a folder the teacher
// chooses, with her journal as CSV for a spreadsheet.
#pragma once

#include "players/fiche.h"
#include "players/journal.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace players {

struct FichierDonnee {
    QString chemin; // as the game names it, below the class folder
    QString quoi;   // "sa fiche", "ses réglages"…
    qint64 taille = 0;
};

struct DonneesEleve {
    Emplacement eleve;
    QList<FichierDonnee> fichiers;     // her own first, then the marks of her old names
    int reponses = 0;                  // the journal's answers
    std::optional<QDateTime> premiere; // its first and last answers' date-times
    std::optional<QDateTime> derniere;
};

// Never throws: a journal that cannot be read gives no dates.
DonneesEleve donneesEleve(const Emplacement& eleve);

// Her journal as CSV (";", UTF-8 with its mark, a title line): one line per answer.
QByteArray csvJournalEleve(const QList<LigneJournal>& journal);

// Copies every file about her into `dossier` (made when missing), each under
// a name that says what it is ("Emma - fiche.txt", "Emma - journal.csv"…),
// with `autres` (name and bytes: her sheet as PDF) beside them; her files
// read under her lock. A folder inside the class folder is refused (the copies
// would be taken for pupils). Returns the files written; throws FicheError
// saying which were written and which were not.
QStringList exporterDonnees(const Emplacement& eleve, const QString& dossier,
                            const QList<std::pair<QString, QByteArray>>& autres = {});

} // namespace players
