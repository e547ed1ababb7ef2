/*
 * Moves the process into a temporary folder and points the settings there; the destructor puts
 * back the saved directory and variable. Both are process-wide, so such objects must be nested,
 * not overlapped.
 */
#include "tests/support/dossiertravail.h"

#include <QDir>
#include <QFile>
#include <QSettings>

DossierTravail::DossierTravail()
    : ancien_(QDir::currentPath()), ancienneConfig_(qgetenv("XDG_CONFIG_HOME")) {
    valide_ = dossier_.isValid() && QDir::setCurrent(dossier_.path());
    if (valide_) {
        const QString reglages = dossier_.path() + QStringLiteral("/reglages");
        // Both ways of finding the settings file lead to this one.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, reglages);
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(reglages));
    }
}

DossierTravail::~DossierTravail() {
    // Members are destroyed after this body, so the folder is left before it is deleted.
    QDir::setCurrent(ancien_);
    qputenv("XDG_CONFIG_HOME", ancienneConfig_);
}
