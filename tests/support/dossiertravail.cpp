#include "tests/support/dossiertravail.h"

#include <QDir>
#include <QSettings>

DossierTravail::DossierTravail() : ancien_(QDir::currentPath()) {
    valide_ = dossier_.isValid() && QDir::setCurrent(dossier_.path());
    if (valide_)
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           dossier_.path() + QStringLiteral("/reglages"));
}

DossierTravail::~DossierTravail() {
    QDir::setCurrent(ancien_);
}
