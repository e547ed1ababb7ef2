// Who made the game and where to reach them: shown by "A propos ..." and as
// the hint of the publisher's logo. Kept here, in one place.
#pragma once

#include <QString>

namespace settings {
inline const QString auteurNom = QStringLiteral("l'équipe Tarvelo");
inline const QString auteurCourriel = QStringLiteral("contact@tarvelo.example");
inline const QString siteEditeur = QStringLiteral("https://tarvelo.example/");
} // namespace settings
