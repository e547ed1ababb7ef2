// What a copy of the game that stopped during a save left behind, removed at
// start-up, and the moves it left unfinished, finished.
#include "players/stockage.h"

#include "players/deplacement.h"
#include "players/effacement.h"
#include "players/eleves.h"
#include "players/fichiers.h"

#include "disque/temporaire.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace players {

namespace {

// A temporary file this old was left by a copy that stopped during a save.
constexpr qint64 temporaireAbandonneS = 600;

} // namespace

void nettoyerTemporaires() {
    const qint64 maintenant = QDateTime::currentSecsSinceEpoch();
    // A work folder that links out of the class (or back onto the records
    // themselves) holds no file of the game: nothing is removed there.
    QString refus;
    const QString travail = dossierTravail();
    const QString reelTravail = QFileInfo(QDir::cleanPath(travail)).canonicalFilePath();
    if (!reelTravail.isEmpty() && !sousDossierEleves(reelTravail))
        refus = QStringLiteral("Les fichiers laissés par une sauvegarde interrompue n'ont pas été "
                               "effacés : le dossier de travail « %1 » mène à « %2 », hors du "
                               "dossier des élèves. Rien n'y a été effacé.")
                    .arg(travail, reelTravail);
    QDir dossier(travail);
    // Chosen by their end rather than with a name filter, which would compile
    // a regular expression at every start.
    const QFileInfoList fichiers =
        refus.isEmpty() ? dossier.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)
                        : QFileInfoList();
    for (const QFileInfo& f : fichiers) {
        if (!f.fileName().endsWith(QLatin1String(".tmp"), Qt::CaseInsensitive))
            continue;
        if (maintenant - f.lastModified().toSecsSinceEpoch() > temporaireAbandonneS ||
            disque::temporaireDUnProcessusArrete(f.fileName()))
            QFile::remove(f.filePath());
    }
    // Earlier versions wrote ".tarvelo-<hex>" beside the records, where the roster lists it.
    // Picked from the roster's own listing by their start: a name filter would
    // match a pattern against every record's name, at every start.
    for (const QString& nom : listerEleves(dossierEleves)) {
        if (!nom.startsWith(QLatin1String(".tarvelo-")))
            continue;
        const QFileInfo f(dossierEleves + nom);
        const QString reste = nom.mid(9);
        bool hexa = false;
        reste.toUInt(&hexa, 16);
        if (hexa && reste.size() <= 8 && !f.isSymLink() &&
            maintenant - f.lastModified().toSecsSinceEpoch() > 60)
            QFile::remove(f.filePath());
    }
    // Moves a copy left unfinished: finished now, before any pupil is chosen.
    QStringList messages{refus};
    if (refus.isEmpty())
        for (const DeplacementEnPanne& panne : terminerDeplacementsLaisses())
            messages << panne.message;
    // Erases a copy left unfinished: nothing of the pupil stays.
    if (refus.isEmpty())
        messages << terminerEffacementsLaisses();
    messages.removeAll(QString());
    if (!messages.isEmpty())
        throw FicheError(messages.join(QLatin1Char(' ')));
}

} // namespace players
