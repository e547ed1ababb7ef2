/*
 * Keeps the names of the last import as plain UTF-8 text, one a line, in a single file of the work
 * folder. Reading answers every failure with an empty list, while saving reports its failures as
 * FicheError. Saving an empty list deletes the file, so "nothing to undo" and "no file" are one
 * state.
 */
#include "players/derniereimportation.h"

#include "players/fiche.h"
#include "players/fichiers.h"

#include <QFile>

namespace players {

namespace {

// A list of a school's size, and some room: a larger file is no list of ours.
constexpr qint64 tailleMax = 64 * 1024;

} // namespace

QString cheminDerniereImportation() {
    return dossierTravail() + QStringLiteral("importation.liste");
}

QStringList lireDerniereImportation() {
    QFile fichier(cheminDerniereImportation());
    // A missing file has size 0 and is turned away by open() instead.
    if (fichier.size() > tailleMax || !fichier.open(QIODevice::ReadOnly))
        return {};
    QStringList noms;
    // The newline after the last name makes split() end on an empty piece, which is skipped.
    for (const QByteArray& ligne : fichier.read(tailleMax).split('\n'))
        if (!ligne.isEmpty())
            noms << QString::fromUtf8(ligne);
    return noms;
}

void retenirImportation(const QStringList& noms) {
    const QString chemin = cheminDerniereImportation();
    const QString classe = QStringLiteral("la classe");
    if (noms.isEmpty()) {
        if (QFile::exists(chemin) && !QFile::remove(chemin))
            throw echecEcriture(chemin, classe)(QStringLiteral("il ne peut pas être effacé"), true);
        return;
    }
    if (preparerDossierTravail().isEmpty())
        throw echecEcriture(chemin, classe)(
            QStringLiteral("le dossier de travail « %1 » ne peut pas être créé")
                .arg(dossierTravail()),
            true);
    QByteArray contenu;
    for (const QString& nom : noms)
        contenu += nom.toUtf8() + '\n';
    ecrireDansTravail(chemin, contenu, classe);
}

} // namespace players
