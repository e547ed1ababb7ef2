#include "disque/dossier.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace disque {

namespace {

// The folder's own path, links resolved, with a final slash.
QString reelAvecBarre(const QString& dossier) {
    const QString reel = QFileInfo(dossier).canonicalFilePath();
    return reel.isEmpty() ? QString() : reel + QLatin1Char('/');
}

} // namespace

bool dansLeDossier(const QString& reel, const QString& dossier, LuiMeme luiMeme) {
    const QString racine = reelAvecBarre(dossier);
    if (racine.isEmpty())
        return false;
    if (reel + QLatin1Char('/') == racine)
        return luiMeme == LuiMeme::Dedans;
    return reel.startsWith(racine);
}

QString horsDuDossier(const QString& chemin, const QString& racine) {
    const QString reel = QFileInfo(QDir::cleanPath(chemin)).canonicalFilePath();
    if (reel.isEmpty() || dansLeDossier(reel, racine))
        return {};
    return reel;
}

int creerDossier(const QByteArray& dossier) {
    // Without its final slash, which would make lstat() follow a link.
    const QByteArray entree = dossier.endsWith('/') ? dossier.chopped(1) : dossier;
    struct stat st {};
    if (::lstat(entree.constData(), &st) != 0 && ::mkdir(entree.constData(), 0777) != 0 &&
        errno != EEXIST)
        return errno;
    return 0;
}

} // namespace disque
