// Who made the game and where to reach them: shown by "A propos ..." and as
// the hint of the publisher's logo; its name, version, licence and the id that
// ties its window to its desktop entry; where the user's choices are kept. Kept
// here, in one place.
#pragma once

#include <QString>

namespace settings {
inline const QString auteurNom = QStringLiteral("l'équipe Tarvelo");
inline const QString auteurCourriel = QStringLiteral("contact@tarvelo.example");
inline const QString siteEditeur = QStringLiteral("https://tarvelo.example/");
inline const QString nomApplication = QStringLiteral("Tarvelo CE1");
// Both come from the build (CMakeLists.txt), which also writes them into the
// desktop entry and the AppStream metainfo.
inline const QString version = QStringLiteral(TARVELO_VERSION);
inline const QString idApplication = QStringLiteral(TARVELO_APP_ID);
inline const QString licence = QStringLiteral("GNU GPL version 3 ou ultérieure (GPL-3.0-or-later)");

// Where the user's choices (sounds on or off) are kept between runs, by QSettings.
inline const QString organisation = QStringLiteral("Tarvelo");
inline const QString application = QStringLiteral("Tarvelo CE1");
inline const QString cleSons = QStringLiteral("sons");
// The class folders played in lately, the latest first ("Changer de classe").
inline const QString cleClassesRecentes = QStringLiteral("classesRecentes");
} // namespace settings
