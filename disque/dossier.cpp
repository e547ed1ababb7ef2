#include "disque/dossier.h"

#include <QDir>
#include <QFileInfo>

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

} // namespace disque
