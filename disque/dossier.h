// Folders of the class: whether a path lies inside one, with its links resolved.
#pragma once

#include <QByteArray>
#include <QString>

namespace disque {

// Whether the folder itself counts as inside it.
enum class LuiMeme { Dedans, Dehors };

// Whether `reel`, a path with its links resolved, lies below the folder
// `dossier` (links resolved too), or is that folder when `luiMeme` says so:
// the one test of "inside the class folder" every file the game reads or
// writes through a link passes.
bool dansLeDossier(const QString& reel, const QString& dossier, LuiMeme luiMeme = LuiMeme::Dedans);
// Where the folder `chemin` leads when links take it out of `racine` (the
// folder itself or one of its parents being a link); empty when it stays
// inside or does not exist.
QString horsDuDossier(const QString& chemin, const QString& racine);
// Makes the folder `dossier` (its final "/" may be given) when no entry has
// its name; an entry there, a link too, is left for the caller to judge, so
// that a folder is never made through a link. Returns 0 or the errno of
// mkdir(), which errno still holds.
int creerDossier(const QByteArray& dossier);

} // namespace disque
