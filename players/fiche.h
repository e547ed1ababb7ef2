// Pupils' record files and parameters files: paths, the name rule, the byte
// formats, result lines, and reading and rewriting a record on disk.
// Formats are functions over text so that most of them are tested without a disk.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace players {

// Relative to the working directory at the moment of each file operation.
inline const QString dossierEleves = QStringLiteral("./Eleves/ZRKT1/");
inline const QString dossierParam = QStringLiteral("./Eleves/ZRKT1/Param/");
inline const QString pasDeJoueur = QStringLiteral("null");

// A failed file operation or a record that cannot be read; the message is a
// sentence for the error box that names the pupil and what went wrong.
class FicheError : public std::runtime_error {
public:
    explicit FicheError(const QString& message);
    QString message() const;
};

// An empty name, a name with "/", or "." or "..", never designates a file.
bool nomAutorise(const QString& nom);
// The record path or the parameters path of the name would pass 255 bytes.
bool nomTropLong(const QString& nom);
QString cheminFiche(const QString& nom);       // dossierEleves + nom
QString cheminParametres(const QString& nom);  // dossierParam + nom + ".param"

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
    QStringList lignes;  // every line, line 1 first, without line feeds
};
// Parses a record file's bytes; throws FicheError naming `nom` when line 2 is not a whole number.
Fiche analyserFiche(const QByteArray& contenu, const QString& nom);

// Reads the pupil's record file (it must exist); throws FicheError.
Fiche lireFiche(const QString& nom);
// Rewrites the pupil's record file without ever losing the old content: the
// new bytes go to a file beside it, flushed to disk, then renamed over it.
// Throws FicheError and leaves the old file as it was on any failure.
void ecrireFiche(const QString& nom, int niveau, const QStringList& lignes,
                 const QString& nouvelleLigne);
// Writes `contenu` to `chemin` the same safe way (create or replace).
void ecrireFichier(const QString& chemin, const QByteArray& contenu, const QString& nom);

} // namespace players
