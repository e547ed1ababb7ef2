// The system's calls as the game makes them: again after a signal or a short
// write, never waiting on a pipe, a failure told as a French end of sentence.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <sys/stat.h>

namespace disque {

// Not an errno: a file written is not as long as the bytes written to it.
inline constexpr int tailleEcriteFausse = -1;

// The reason of a failed system call (an errno, or tailleEcriteFausse), as a
// French end of sentence: "le disque est plein", "l'accès est refusé"…
QString raisonSysteme(int err);
// Writes the whole of `contenu` to `fd`, again after a signal or a short
// write: every file the game writes goes through this loop. Returns 0, or
// the errno of the write that failed.
int ecrireTout(int fd, const QByteArray& contenu);
// Appends what is left to read to `contenu`, again after a signal, and stops
// at `max` bytes in all: a file growing while it is read stays bounded too.
// Returns 0, EFBIG past the limit, or the errno of the read that failed.
int lireTout(int fd, QByteArray& contenu, qint64 max);
// At most `max` bytes of the small file at `chemin` (a lock's token, a mark),
// not following a link and not waiting on a pipe, and in `st`, when given, its
// status; none when it cannot be opened (or its status read).
std::optional<QByteArray> lirePetitFichier(const QByteArray& chemin, qsizetype max,
                                           struct stat* st = nullptr);
// Flushes a folder's entries, so that a rename in it survives a power cut.
void synchroniserDossier(const QByteArray& dossier);
// Closes `fd` if it is open and marks it closed; returns what close() did
// (0 when there was nothing to close), so that a failed close is caught.
int fermerUneFois(int& fd);
// The folder part of a path, ending with "/" ("./" for a bare name).
QByteArray dossierDe(const QByteArray& chemin);
// Whether the user may write the file `chemin` whose status is `st`, as its
// mode bits say; `err` says why not. Root may write anything, but a teacher
// who took the write bit off meant it for everyone: root gets the answer of
// the class of users it falls in.
bool ecriturePermise(const QByteArray& chemin, const struct stat& st, int& err);
// Whether both paths, equal but for case, name one file: a name changed only
// in case, on a file system that ignores case.
bool memeFichier(const QByteArray& a, const QByteArray& b);
// Moves `de` to `vers`, never over a file already there; returns 0 or the
// errno (EEXIST when `vers` exists). Where the file system has no rename
// that refuses to replace, a link (which never replaces) and the removal of
// the old name; where it has no links either (some shares), a test and a
// rename, under the locks every caller takes.
int deplacerSansRemplacer(const QByteArray& de, const QByteArray& vers);

} // namespace disque
