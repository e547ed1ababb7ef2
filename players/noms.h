// The name a pupil registers under: what is typed, brought to one form, or
// the reason it is refused, and that reason in words. Qt Core and ICU.
#pragma once

#include <QHash>
#include <QSet>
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

// The names a new one may not be taken for: the entries of the students
// folder and the game's own folders ("Param", "Journal", "Archives" and the
// work folder), whether they exist yet or not, each with its keys worked out
// once. A class list is checked against it name after name, each pupil
// registered added to it, without going over the folder again.
class NomsPris {
public:
    NomsPris();
    explicit NomsPris(const QStringList& entrees);
    // Entries more; those already there change nothing.
    void ajouter(const QString& entree);
    void ajouter(const QStringList& entrees);
    // The entry `nom` would be taken for: the same but for case and form
    // first, else one that looks like it ("Ilan" and "llan", "Strauss" and
    // "Strauß", a Cyrillic "Ауа" and "Aya"); empty when there is none.
    QString semblable(const QString& nom) const;

private:
    QSet<QString> entrees_;
    QHash<QString, QString> parCle_;
    QHash<QString, QString> parSqueletteReplie_;
    QHash<QString, QString> parSqueletteEcrit_;
};

// `entrees`: every entry of the students folder, folders included.
NomExamine examinerNom(const QString& saisie, const QStringList& entrees);
NomExamine examinerNom(const QString& saisie, const NomsPris& pris);
// The form two names are compared in: form KC, case folded.
QString cleDeNom(const QString& nom);
// Why a name is refused, in a short sentence for the pupil; empty for Aucun.
QString texteRefus(RefusNom refus);

} // namespace players
