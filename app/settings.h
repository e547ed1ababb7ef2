// Who made the game and where to reach them: shown by "A propos ..." and as
// the hint of the publisher's logo; where the user's choices are kept. Kept
// here, in one place.
#pragma once

#include <QString>

namespace settings {
inline const QString auteurNom = QStringLiteral("l'équipe Tarvelo");
inline const QString auteurCourriel = QStringLiteral("contact@tarvelo.example");
inline const QString siteEditeur = QStringLiteral("https://tarvelo.example/");

// Where the user's choices (sounds on or off) are kept between runs, by QSettings.
inline const QString organisation = QStringLiteral("Tarvelo");
inline const QString application = QStringLiteral("Tarvelo CE1");
inline const QString cleSons = QStringLiteral("sons");
} // namespace settings
