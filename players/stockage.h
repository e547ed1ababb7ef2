// Pupils' records on disk: reading them, saving a result line under the
// record's lock, registering a pupil, and writing any of the folder's files
// without ever leaving it half written. The bytes come from players/fiche.h,
// the disk's calls, locks and atomic replace from disque/.
#pragma once

#include "players/fiche.h"
#include "players/parametres.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace players {

// A record of a whole school year holds well under a megabyte: a file far above
// that was put there by mistake, and reading it whole would hold the game (or
// the class summary) for long and could exhaust its memory. The same bound
// holds for a journal.
inline constexpr qint64 tailleFicheMax = qint64{64} * 1024 * 1024;

// Reads the pupil's record file (it must exist); throws FicheError.
Fiche lireFiche(const QString& nom);
// The bytes of the pupil's record file (it must exist); throws FicheError for
// a link whose target lies outside the students folder and for a file too
// large to be a record, without reading either.
QByteArray lireContenuFiche(const QString& nom);
// Rewrites the pupil's record file without ever losing the old content: the
// new bytes go to a file beside it, flushed to disk, then renamed over it.
// Throws FicheError and leaves the old file as it was on any failure.
void ecrireFiche(const QString& nom, int niveau, const QStringList& lignes,
                 const QString& nouvelleLigne);
// Writes `contenu` to `chemin` the same safe way (create or replace). Refuses,
// leaving everything as it was, a file the user may not write, a link whose
// target lies outside the students folder and a file in a folder (such as a
// parameters folder that is a link) that leads out of it.
void ecrireFichier(const QString& chemin, const QByteArray& contenu, const QString& nom);
// The saves below write a pupil's files where they are now: a pupil renamed or
// archived since this copy chose her has no record under her old name, but a
// mark (players/renvoi.h) that the save follows, under the lock of the files it
// leads to, so that a copy still playing her neither loses a line nor makes
// her old name again. Without record and without mark, the name is written as
// it is.

// Saves one line: under the record's lock, reads the record as it is now,
// appends the line, stores the level `niveauAStocker` gives and replaces the
// file atomically. Returns the level stored; throws FicheError.
int ajouterResultat(const Ecriture& ecriture);
// The same save, telling what it found and left. An empty line stores the
// level alone, with no line added, and only in a record that exists.
ResultatAjoute ajouterResultatSuivi(const Ecriture& ecriture);
// Sets the level stored in the pupil's record, under its lock, with no line
// added; the level of a stale copy's later save does not take it back.
// Throws FicheError, also when the record does not exist.
void fixerNiveau(const QString& nom, int niveau);
// The pupil's parameters as the file says now. A missing or unreadable file
// gives the defaults: starting a pupil never fails for it. Of a file over
// 64 KiB, only the whole lines of its first 64 KiB are read (the six lines
// and the settings come first).
Parametres lireParametres(const QString& nom);
// The same in the class or in its archives.
Parametres lireParametres(const Emplacement& eleve);
// Changes the pupil's settings with `changer` under the record's lock: the
// file is read as it is now (another machine may have changed another
// setting), changed, and replaced atomically; of a file over 64 KiB, what
// lireParametres reads of it is written back. Throws FicheError.
void modifierReglages(const QString& nom, const std::function<void(Reglages&)>& changer);
// Registration: creates `nom`'s record with `contenu` only if no entry of that
// name, nor one equal to it but for case, exists; false then. Throws FicheError.
// A mark a pupil of that name left when renamed or archived goes: the saves
// of that name are the new pupil's.
bool creerFiche(const QString& nom, const QByteArray& contenu);
// The same with the parameters file, all or nothing: when the parameters
// cannot be written, the record just made is removed again, so that no pupil
// is ever half registered. Throws FicheError.
bool inscrireFiche(const QString& nom, const QByteArray& contenu);
class Verrou;
// The same under the registrations' lock the caller holds, the caller having
// compared the name with the folder's entries: an import registers many names
// under one lock and one listing. False when a file of that very name exists.
bool inscrireFicheSous(const QString& nom, const QByteArray& contenu, const Verrou& verrou);
// Appends `ligne`, one whole line with its line feed, to one of `nom`'s files
// where her files are now (see above): `chemin` gives that file's path (below
// the students folder) for a place. Under her record's lock: its folder made
// if missing, the file opened to append, the line written in one write, then
// flushed. A last line left without its line feed (a copy that stopped in the
// middle) is ended first, so that the new line stays whole. Refuses a link
// and a folder that leads out of the students folder. Returns the place
// written; throws FicheError.
Emplacement ajouterLigneChez(const QString& nom,
                             const std::function<QString(const Emplacement&)>& chemin,
                             const QByteArray& ligne);
// The bytes of a file that `ajouterLigneChez` writes; empty when there is none.
// Refuses a link out of the students folder and a file too large. Throws FicheError.
QByteArray lireFichierAjoute(const QString& chemin, const QString& nom);
// Removes what a copy of the game that stopped during a save left behind, and
// finishes the moves of pupils' files it left unfinished (players/deplacement.h).
// Throws FicheError, having removed nothing from it, when the work folder
// leads out of the students folder, and telling each move it could not
// finish (undone, or still to finish).
void nettoyerTemporaires();
// The lock of a pupil's files (wherever they are, class or archives), or of the
// registrations on the folder, held for the life of the object: the lock every
// copy of the game takes before writing them. Waits `attenteMs` for another
// copy, a few seconds by default (attenteHabituelle); throws FicheError naming
// `chemin` and `nom` when it cannot be had.
class VerrouFichiers {
public:
    static constexpr int attenteHabituelle = -1;
    VerrouFichiers(const QString& nomVerrou, const QString& chemin, const QString& nom,
                   int attenteMs = attenteHabituelle);
    ~VerrouFichiers();
    VerrouFichiers(const VerrouFichiers&) = delete;
    VerrouFichiers& operator=(const VerrouFichiers&) = delete;
    // Throws unless this copy still holds the lock (see disque/verrou.h):
    // called before a file is moved or replaced.
    void verifier() const;

    static QString deEleve(const QString& nom); // nom + ".verrou"
    static QString desInscriptions();           // "inscription.verrou"

private:
    struct Tenu;
    std::unique_ptr<Tenu> tenu_;
};

// Whether `reel`, a path with its links resolved, is the students folder or
// lies below it (disque::dansLeDossier for the class).
bool dansLeDossierEleves(const QString& reel);

} // namespace players
