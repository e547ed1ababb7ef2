// Names of the embedded resources, as the game looks them up.
#pragma once

#include <QString>

namespace res {
inline const QString layout = QStringLiteral("TForm1");
inline const QString commencerPresse = QStringLiteral("commencerb");
inline const QString commencerRepos = QStringLiteral("commencerh");
inline const QString megaphone = QStringLiteral("mega1");
inline const QString megaphoneSurvole = QStringLiteral("mega2");
inline const QString boule = QStringLiteral("boule");
inline const QString sonBien = QStringLiteral("bien");
inline const QString sonEncore = QStringLiteral("encore");
// A short tune for a level passed.
inline const QString sonBravo = QStringLiteral("bravo");
inline const QString validerRepos = QStringLiteral("validoS");
inline const QString validerPresse = QStringLiteral("validbaS");
inline const QString consignePlacer = QStringLiteral("consigne1");
inline const QString consigneEcrire = QStringLiteral("consigne2");
inline const QString icone = QStringLiteral("MAINICON");
} // namespace res
