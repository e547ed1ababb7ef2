/*
 * Keeps the recent class folders as one string list in the settings, cleaned on reading as well as
 * on writing.
 */
#include "window/classesrecentes.h"

#include "services/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace classesrecentes {

namespace {

QString absolu(const QString& dossier) {
    return QDir::cleanPath(QFileInfo(dossier).absoluteFilePath());
}

} // namespace

QStringList lire(QSettings& reglages) {
    QStringList dossiers;
    for (const QString& d : reglages.value(settings::cleClassesRecentes).toStringList()) {
        // Compared once absolute and clean, so `/a/b/` and `/a/./b` count as one folder.
        const QString a = absolu(d);
        if (!d.isEmpty() && !dossiers.contains(a))
            dossiers << a;
    }
    return dossiers.mid(0, nombreMax);
}

void retenir(QSettings& reglages, const QString& dossier) {
    QStringList dossiers = lire(reglages);
    const QString a = absolu(dossier);
    // Removed before being prepended, so a known folder moves up without pushing another out.
    dossiers.removeAll(a);
    dossiers.prepend(a);
    reglages.setValue(settings::cleClassesRecentes, dossiers.mid(0, nombreMax));
}

} // namespace classesrecentes
