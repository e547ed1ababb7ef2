// Pupils' record files and parameters files as text: paths, the name rule, the
// byte formats, result lines, parsing a record and the level a save stores.
// Functions over text, tested without a disk; players/stockage.h does the disk.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace players {

// Relative to the working directory at the moment of each file operation.
inline const QString dossierEleves = QStringLiteral("./Eleves/ZRKT1/");
inline const QString dossierParam = QStringLiteral("./Eleves/ZRKT1/Param/");
inline const QString pasDeJoueur = QStringLiteral("null");
// Below the students folder, where the roster never looks: the files being
// written and the locks. No pupil may take its name, nor "Param"'s.
inline const QString nomDossierTravail = QStringLiteral(".tarvelo");
QString dossierTravail(); // dossierEleves + ".tarvelo/"
// Below the students folder too: the pupils the teacher put away, their files
// laid out as in the class (Archives/<nom>, Archives/Param/<nom>.param,
// Archives/Journal/<nom>). No pupil may take its name.
inline const QString nomDossierArchives = QStringLiteral("Archives");
QString dossierArchives(); // dossierEleves + "Archives/"

// Where a pupil's files are: in the class, or in its archives.
struct Emplacement {
    QString nom;
    bool archive = false;
    bool operator==(const Emplacement&) const = default;
};

// A failed file operation or a record that cannot be read; the message is a
// sentence for the error box that names the pupil and what went wrong. A NUL
// in it is shown as a sign, so that nothing after it is lost.
class FicheError : public std::runtime_error {
public:
    explicit FicheError(const QString& message);
    QString message() const;
};

// `texte` with its invisible characters made visible (a tab as ␉, a zero-width
// space as <U+200B>), for messages that quote a line or a name.
QString montrerInvisibles(const QString& texte);
// `texte` as a message quotes it: its invisible characters shown, cut short
// with "…" past 40 characters.
QString cite(const QString& texte);

// An empty name, a name with "/", "." or "..", or the work folder's name,
// never designates a file.
bool nomAutorise(const QString& nom);
// The record path or the parameters path of the name would pass 255 bytes.
bool nomTropLong(const QString& nom);
QString cheminFiche(const QString& nom);      // dossierEleves + nom
QString cheminParametres(const QString& nom); // dossierParam + nom + ".param"
// The same in the class or in its archives.
QString cheminFiche(const Emplacement& eleve);
QString cheminParametres(const Emplacement& eleve);

// "5-3-24->Niveau 3 : 21 points."
QString ligneResultat(const QDate& jour, int niveau, int score);

// The record file written at registration: "*_*", the level text, "Tes résultats :".
QByteArray contenuInscription(const QString& niveauTexte);
// The six lines of the parameters file (18 bytes).
QByteArray contenuParametres();
// "Ton niveau :", the level, the loaded lines from the third on, the new line.
QByteArray contenuReecrit(int niveau, const QStringList& lignes, const QString& nouvelleLigne);

struct Fiche {
    int niveau = 0;
    QStringList lignes; // every line, line 1 first, without line feeds
};
// Parses a record file's bytes; throws FicheError naming `nom` when line 2 is not a whole number.
Fiche analyserFiche(const QByteArray& contenu, const QString& nom);
// The level alone, as analyserFiche would read it (the same errors), without
// decoding the history: for tables that show every pupil's level.
int niveauDeFiche(const QByteArray& contenu, const QString& nom);

// A fingerprint of a record's bytes, to tell whether a record changed since it was read.
size_t empreinte(const QByteArray& contenu);

// One result line to add to one pupil's record.
struct Ecriture {
    QString eleve;
    QString ligne;
    int niveau = 0;       // the level to store
    int niveauLu = 0;     // the level read in the record before the series
    bool impose = false;  // a level command's choice: stored as it is
    bool reussie = false; // the series opened the next level
    bool operator==(const Ecriture&) const = default;
};
// The level a save stores when the record holds `niveauDisque` now (none: no
// record yet). A level another copy stored since this one read the record is
// never taken back, unless a level command says otherwise.
int niveauAStocker(const Ecriture& ecriture, std::optional<int> niveauDisque);
// The record whose bytes are `actuel` (empty: none yet) with `niveau` as its
// level and `ligne` appended. History lines are kept byte for byte, whatever
// their encoding; only a carriage return before a line feed is dropped.
QByteArray contenuAjoute(const QByteArray& actuel, int niveau, const QString& ligne);
// The same record with `niveau` as its level and no line added.
QByteArray contenuNiveau(const QByteArray& actuel, int niveau);
// What a save of one line (ajouterResultatSuivi) found and left, so that a window
// showing the record can tell whether adding the line to what it read is all that changed.
struct ResultatAjoute {
    int niveau = 0;              // the level stored
    std::optional<size_t> avant; // the fingerprint of the record found; none: no record
    size_t apres = 0;            // the fingerprint of the record written
    // Whose record was written: the pupil's own, or, for a pupil renamed or
    // archived since this copy chose her, the record she has now.
    Emplacement ecrit;
};

} // namespace players
