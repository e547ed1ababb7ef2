// The name a pupil registers under: what is typed, brought to one form, or
// the reason it is refused, and that reason in words. Qt Core and ICU.
#pragma once

#include <QString>
#include <QStringList>

namespace players {

enum class RefusNom {
    Aucun,
    Vide,                  // nothing left once the spaces at both ends are gone
    Invite,                // the field's untouched prompt
    CaractereInvisible,    // a control, zero-width, blank or direction-changing character
    AlphabetsMelanges,     // letters of alphabets that look alike (Latin and Cyrillic)
    NeDesignePasDeFichier, // "/" inside, "." or ".."
    TropLong,
    Existant, // equal to an entry of the folder (or "Param") but for case, form or look-alike
              // letters
};

struct NomExamine {
    QString nom; // in Unicode form KC, without spaces at both ends
    RefusNom refus = RefusNom::Aucun;
    QString semblable; // Existant: the entry (or reserved name) it was taken for
};

// `entrees`: every entry of the students folder, folders included. The game's
// own folders ("Param", "Journal", "Archives" and the work folder) are refused
// whether they exist yet or not.
NomExamine examinerNom(const QString& saisie, const QStringList& entrees);
// The form two names are compared in: form KC, case folded.
QString cleDeNom(const QString& nom);
// Why a name is refused, in a short sentence for the pupil; empty for Aucun.
QString texteRefus(RefusNom refus);

} // namespace players
