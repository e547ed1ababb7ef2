#include "window/reglages.h"

#include "services/settings.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace reglages {

QString fichier() {
    // The file QSettings(organisation, application) uses on this system.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1Char('/') + settings::organisation + QLatin1Char('/') + settings::application +
           QStringLiteral(".conf");
}

std::unique_ptr<QSettings> ouvrir() {
    const QString chemin = fichier();
    const QFileInfo info(chemin);
    // A symbolic link counts for what it points to.
    if (info.exists() && !info.isFile())
        return std::make_unique<QSettings>(QString(), QSettings::IniFormat);
    return std::make_unique<QSettings>(chemin, QSettings::IniFormat);
}

} // namespace reglages
