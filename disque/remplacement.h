// Replacing a file without ever leaving it half written: the new bytes go to
// a file of their own, flushed to the disk, which is then renamed over the
// old one; then the folder is flushed. Every file the game replaces (records,
// parameters, marks, the class summary's exports) is written so.
#pragma once

#include <QByteArray>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>

namespace disque {

struct Remplacement {
    // The file replaced (or made): `nom` relative to the folder open as
    // `dossier`, or a path with AT_FDCWD.
    int dossier = AT_FDCWD;
    QByteArray nom;
    // Where the new file is written first, on the same file system: `prefixe`
    // and a random number relative to `dossierTemporaire` (see nomTemporaire).
    int dossierTemporaire = AT_FDCWD;
    QByteArray prefixe;
    // The file replaced, when there is one: the new file keeps its mode, and
    // with `proprietaire` its owner first, where the system allows it.
    const struct stat* ancien = nullptr;
    bool proprietaire = false;
    // Runs once the new file is written, just before the rename; when it
    // throws, the new file goes and the old one stays as it was.
    std::function<void()> avantMiseEnPlace;
};

// Writes `contenu` over the file `r` names. Returns 0, or the errno of the
// step that failed (tailleEcriteFausse for a file written short), having left
// the old file as it was and removed the new one.
int remplacer(const Remplacement& r, const QByteArray& contenu);

} // namespace disque
