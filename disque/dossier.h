// Folders of the class: whether a path lies inside one, with its links resolved.
#pragma once

#include <QString>

namespace disque {

// Whether `reel`, a path with its links resolved, is the folder `dossier` or
// lies below it.
bool dansLeDossier(const QString& reel, const QString& dossier);
// Where the folder `chemin` leads when links take it out of `racine` (the
// folder itself or one of its parents being a link); empty when it stays
// inside or does not exist.
QString horsDuDossier(const QString& chemin, const QString& racine);

} // namespace disque
