// Pupils' record files and parameters files: paths, the name rule, the byte
// formats, result lines, and reading and rewriting a record on disk.
// Formats are functions over text so that most of them are tested without a disk.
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

// An empty name, a name with "/", "." or "..", or the work folder's name,
// never designates a file.
bool nomAutorise(const QString& nom);
// The record path or the parameters path of the name would pass 255 bytes.
bool nomTropLong(const QString& nom);
QString cheminFiche(const QString& nom);      // dossierEleves + nom
QString cheminParametres(const QString& nom); // dossierParam + nom + ".param"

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

// Reads the pupil's record file (it must exist); throws FicheError.
Fiche lireFiche(const QString& nom);
// The bytes of the pupil's record file (it must exist); throws FicheError.
QByteArray lireContenuFiche(const QString& nom);
// A fingerprint of a record's bytes, to tell whether a record changed since it was read.
size_t empreinte(const QByteArray& contenu);
// Rewrites the pupil's record file without ever losing the old content: the
// new bytes go to a file beside it, flushed to disk, then renamed over it.
// Throws FicheError and leaves the old file as it was on any failure.
void ecrireFiche(const QString& nom, int niveau, const QStringList& lignes,
                 const QString& nouvelleLigne);
// Writes `contenu` to `chemin` the same safe way (create or replace). Refuses,
// leaving everything as it was, a file the user may not write and a link whose
// target lies outside the students folder.
void ecrireFichier(const QString& chemin, const QByteArray& contenu, const QString& nom);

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
// Saves one line: under the record's lock, reads the record as it is now,
// appends the line, stores the level `niveauAStocker` gives and replaces the
// file atomically. Returns the level stored; throws FicheError.
int ajouterResultat(const Ecriture& ecriture);
// What such a save found and left, so that a window showing the record can
// tell whether adding the line to what it read is all that changed.
struct ResultatAjoute {
    int niveau = 0;              // the level stored
    std::optional<size_t> avant; // the fingerprint of the record found; none: no record
    size_t apres = 0;            // the fingerprint of the record written
};
ResultatAjoute ajouterResultatSuivi(const Ecriture& ecriture);
// Registration: creates `nom`'s record with `contenu` only if no entry of that
// name, nor one equal to it but for case, exists; false then. Throws FicheError.
bool creerFiche(const QString& nom, const QByteArray& contenu);
// Removes what a copy of the game that stopped during a save left behind.
void nettoyerTemporaires();

} // namespace players
