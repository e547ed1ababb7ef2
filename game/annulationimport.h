// "Annuler cette importation": the pupils the class's last import registered
// erased wholly, unless they have played since. The erase itself is given
// (one pupil's record, parameters and journal gone, or a FicheError), so that
// this decides only whom it erases.
#pragma once

#include "players/depotclasse.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace game {

// Erases the pupil `nom` wholly; throws FicheError, leaving her whole, when it cannot.
using Effacement = std::function<void(const QString& nom)>;

struct AnnulationImport {
    QStringList effaces; // erased
    QStringList gardes;  // played since the import (a result or a journal line): kept
    QStringList absents; // no longer in the class (renamed, archived or erased since)
    QStringList echecs;  // why a pupil could not be erased, a sentence each
};

// Undoes the last import the class keeps (DepotClasse::derniereImportation):
// each of its pupils who has not played erased with `effacer`, in order. The
// last import is then forgotten, unless an erase failed: it then keeps the
// pupils not erased, for another try.
AnnulationImport annulerImportation(players::DepotClasse& depot, const Effacement& effacer);
// What the undoing did, for the teacher.
QString rapportAnnulation(const AnnulationImport& annulation);

} // namespace game
