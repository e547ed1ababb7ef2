// The name a pupil registers under: what is typed, brought to one form, or
// the reason it is refused. Qt Core only.
#pragma once

#include <QString>
#include <QStringList>

namespace players {

enum class RefusNom {
    Aucun,
    Vide,                  // nothing left once the spaces at both ends are gone
    Invite,                // the field's untouched prompt
    CaractereInvisible,    // a control, zero-width or direction-changing character
    NeDesignePasDeFichier, // "/" inside, "." or ".."
    TropLong,
    Existant, // equal to an entry of the folder (or "Param") but for case and accents' form
};

struct NomExamine {
    QString nom; // in Unicode form C, without spaces at both ends
    RefusNom refus = RefusNom::Aucun;
};

// `entrees`: every entry of the students folder, folders included.
NomExamine examinerNom(const QString& saisie, const QStringList& entrees);
// The form two names are compared in: form C, case folded.
QString cleDeNom(const QString& nom);

} // namespace players
