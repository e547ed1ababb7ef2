// The day of an archived pupil, in a file of its own beside her parameters.
#include "players/archivage.h"

#include "players/fichiers.h"
#include "players/gestion.h"
#include "players/stockage.h"

#include "disque/dossier.h"
#include "disque/systeme.h"

#include <QFile>

#include <unistd.h>

namespace players {

// Builds the path that the writer, the remover and the reader of a pupil's date all share. Reading
// goes from name to path to bytes to QDate; a refused name, an unread file and text that is no
// date all end as the same nullopt, which the yearly listing skips.
QString cheminDateArchive(const QString& nom) {
    return dossierArchives() + QStringLiteral("Param/") + nom + QStringLiteral(".date");
}

std::optional<QDate> lireDateArchive(const QByteArray& contenu) {
    const QDate jour = QDate::fromString(QString::fromLatin1(contenu.trimmed()), Qt::ISODate);
    if (!jour.isValid())
        return std::nullopt;
    return jour;
}

void noterDateArchive(const QString& nom, QDate jour) {
    disque::creerDossier(QFile::encodeName(dossierArchives() + QStringLiteral("Param")));
    ecrireFichier(cheminDateArchive(nom), jour.toString(Qt::ISODate).toLatin1() + '\n', nom);
}

void oublierDateArchive(const QString& nom) {
    ::unlink(QFile::encodeName(cheminDateArchive(nom)).constData());
}

std::optional<QDate> dateArchive(const QString& nom) {
    // Checked before the name becomes part of a path.
    if (!nomAutorise(nom))
        return std::nullopt;
    const std::optional<QByteArray> contenu =
        disque::lirePetitFichier(QFile::encodeName(cheminDateArchive(nom)), 64);
    if (!contenu)
        return std::nullopt;
    return lireDateArchive(*contenu);
}

QStringList archivesDePlusDUnAn(QDate aujourdhui) {
    // The comparison below is strict: with today 2026-03-10 the limit is 2025-03-10, so a pupil
    // archived that very day is listed only from 2026-03-11.
    const QDate limite = aujourdhui.addYears(-1);
    QStringList noms;
    for (const QString& nom : listerArchives())
        if (const std::optional<QDate> jour = dateArchive(nom); jour && *jour < limite)
            noms << nom;
    return noms;
}

} // namespace players
