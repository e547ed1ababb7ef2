// `tarvelo --importer FICHIER`: a class list registered from the command line,
// for the school's IT person, with no window and no preview: the line of
// titles chooses the first names' column, and without one the first column is
// read, which the output says.
#pragma once

#include "players/depotclasse.h"

#include <QString>
#include <QTextStream>

// Imports the list at `fichier` into the class folder `depot`, printing the
// report to `sortie` and a refusal to `erreurs`. Returns 0 once the list was
// read and its names handled (some may be refused, the report lists them), 1
// when the list was refused, holds no name or could not be imported.
int importerEnLigneDeCommande(players::DepotClasse& depot, const QString& fichier,
                              QTextStream& sortie, QTextStream& erreurs);
