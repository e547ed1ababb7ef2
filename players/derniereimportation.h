// The pupils the class's last import registered, kept in the work folder
// (first names only, one a line) so that the import can be undone after the
// program was closed. A newer import replaces them; undone, they are forgotten.
#pragma once

#include <QString>
#include <QStringList>

namespace players {

// The file: ".tarvelo/importation.liste" below the students folder.
QString cheminDerniereImportation();
// The names it holds; empty when there is none or it cannot be read. Never throws.
QStringList lireDerniereImportation();
// Remembers `noms` in place of the names kept so far, written the safe way
// (players/fichiers.h); empty: the file is removed. Throws FicheError.
void retenirImportation(const QStringList& noms);

} // namespace players
