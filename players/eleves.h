// The roster of pupils: every entry of the students directory that is not a
// directory nor a file in the place of a folder of the game, sorted once
// without regard to case in French order.
#pragma once

#include <QString>
#include <QStringList>

namespace players {

// Creates the students directory with its parents; the result is ignored.
void creerDossierEleves(const QString& dossier);
// Every non-directory entry, hidden ones included, in the listing's order,
// but a file named like a folder of the game that every pupil's files need
// ("Param", ".tarvelo", "Journal"); empty when the directory cannot be listed.
QStringList listerEleves(const QString& dossier);
// Every entry, folders and hidden ones included, as a registration compares a
// new name with them; empty when the directory cannot be listed.
QStringList listerEntrees(const QString& dossier);
// Ascending, case-insensitive, French collation (accented names where a French reader expects).
void trierNoms(QStringList& noms);

} // namespace players
