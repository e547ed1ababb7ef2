/*
 * Moves the program into the class folder, then checks that the pupils' folders below it can be
 * used. Failures come back as sentences to show, an empty text meaning success. The checks use
 * relative paths, so entrerDansDossier() has to run before them when a folder is given.
 */
#include "players/dossierclasse.h"

#include "players/fiche.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString cheminComplet(const QString& chemin) {
    QString complet = QDir::cleanPath(QDir::current().absoluteFilePath(chemin));
    // cleanPath() drops a final slash except on the root, which must not become "//".
    if (!complet.endsWith(QLatin1Char('/')))
        complet += QLatin1Char('/');
    return complet;
}

const QString suite = QStringLiteral("\nLes résultats des élèves ne pourront pas être "
                                     "enregistrés.");

} // namespace

QString entrerDansDossier(const QString& dossier) {
    if (dossier.isEmpty())
        return {};
    // Worked out before setCurrent(), since a relative `dossier` would mean another place
    // afterwards.
    const QString complet = cheminComplet(dossier);
    if (!QDir().mkpath(dossier) || !QFileInfo(dossier).isDir())
        return QStringLiteral("Le dossier de la classe ne peut pas être créé :\n") + complet;
    if (!QDir::setCurrent(dossier))
        return QStringLiteral("Le dossier de la classe ne peut pas être ouvert :\n") + complet;
    return {};
}

QString cheminDossierEleves() {
    return cheminComplet(players::dossierEleves);
}

QString problemeDossierEleves() {
    const QFileInfo eleves(players::dossierEleves);
    if (!eleves.isDir())
        return QStringLiteral("Le dossier des élèves ne peut pas être créé :\n") +
               cheminDossierEleves() + suite;
    for (const QString& dossier : {players::dossierEleves, players::dossierParam}) {
        const QFileInfo info(QDir::cleanPath(dossier));
        // A folder not there yet is no problem here; one that exists also needs the execute right,
        // without which its files cannot be reached.
        if (info.exists() && (!info.isDir() || !info.isWritable() || !info.isExecutable()))
            return QStringLiteral("Le jeu ne peut pas écrire dans le dossier :\n") +
                   cheminComplet(dossier) + suite;
    }
    return {};
}
