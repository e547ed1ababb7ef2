// The names a class list's pupils are registered under: two pupils of one
// first name told apart by the first letters of their surnames.
#pragma once

#include "players/listeclasse.h"

#include <QString>
#include <QStringList>

namespace players {

// One name for each of `liste.noms`, in order: the first name as the list
// gives it, or, when another pupil of the list has that first name (case,
// accents and look-alike letters aside, as a registration compares names),
// the first name, a space, the first letters of the surname and a dot, as few
// letters as tell that first name's pupils of the list apart: "Lucas M." and
// "Lucas B.", "Lucas Ma." and "Lucas Mo." (a surname used whole goes without
// the dot). So too for a pupil alone in the list with her first name when the
// class already tells its pupils of that first name apart so ("Lucas M." is
// there): the list's Lucas Bernard is "Lucas B.". A pupil of the class under
// the first name alone is taken for the list's one (the same pupil, already
// registered). A pupil without surname keeps her first name. `classe` is the
// class's pupils now.
QStringList nomsAInscrire(const ListeClasse& liste, const QStringList& classe);

} // namespace players
