// The class folders played in lately, kept in the program's own settings
// (QSettings, never in a class folder) for "Fichier › Changer de classe".
#pragma once

#include <QString>
#include <QStringList>

class QSettings;

namespace classesrecentes {

// How many the menu lists.
inline constexpr int nombreMax = 6;

// The folders, the latest first, each once, as absolute paths.
QStringList lire(QSettings& reglages);
// `dossier` put first (made absolute and clean), the oldest past nombreMax forgotten.
void retenir(QSettings& reglages, const QString& dossier);

} // namespace classesrecentes
