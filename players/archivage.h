// The day a pupil was put away in the archives, and the archives older than
// a year. The day is kept in a file of its own beside her archived
// parameters, Archives/Param/<prénom>.date ("2026-12-18"), written when she
// is archived and removed when she comes back or is erased: it stays with her
// files in the class folder and survives a copy of it, which the files' own
// times do not (a copy dates them of the copy); her own files are moved as
// they are.
#pragma once

#include "players/fiche.h"

#include <QByteArray>
#include <QDate>
#include <QStringList>
#include <optional>

namespace players {

QString cheminDateArchive(const QString& nom); // dossierArchives() + "Param/" + nom + ".date"

// The day a date file's bytes give; none for anything but one valid ISO date.
std::optional<QDate> lireDateArchive(const QByteArray& contenu);

// Writes the archived pupil's day, atomically; the caller holds her lock. Throws FicheError.
void noterDateArchive(const QString& nom, QDate jour);
// Removes it, once she is back in the class; the caller holds her lock.
void oublierDateArchive(const QString& nom);
// The day the archived pupil `nom` was put away; none when it is not known. Never throws.
std::optional<QDate> dateArchive(const QString& nom);
// The archived pupils put away before `aujourdhui` less one year, sorted as
// the roster is; those without a known day are never among them.
QStringList archivesDePlusDUnAn(QDate aujourdhui);

} // namespace players
