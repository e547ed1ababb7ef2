#include "players/eleves.h"

#include "players/fiche.h"
#include "players/journal.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QDir>
#include <QFile>
#include <QLocale>

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

namespace players {

void creerDossierEleves(const QString& dossier) {
    (void)QDir().mkpath(dossier);
}

namespace {

// The folders of the game that every pupil's files need below the students
// folder (and below its archives): a file under one of these names stands
// where the folder should be, and is no pupil. Not "Archives": a pupil may
// have been registered under it before the game kept the name, and the
// teacher, told to rename her before archiving anyone, must find her.
bool nomDeDossierDuJeu(const char* nom) {
    static const std::array<QByteArray, 3> dossiers{QByteArrayLiteral("Param"),
                                                    QFile::encodeName(nomDossierTravail),
                                                    QFile::encodeName(nomDossierJournal)};
    return std::find(dossiers.begin(), dossiers.end(), nom) != dossiers.end();
}

} // namespace

// Files, links to files, dangling links and other non-directories; hidden ones
// too; but not a file under the name of a folder of the game. Read with
// readdir(), whose entries mostly say their type: only links and entries of
// unknown type are looked up, to leave out links to folders. (A class of
// 10,000 pupils is read at every start.)
QStringList listerEleves(const QString& dossier) {
    QStringList noms;
    const QByteArray chemin = QFile::encodeName(dossier);
    DIR* d = ::opendir(chemin.constData());
    if (!d)
        return noms;
    while (const dirent* entree = ::readdir(d)) {
        bool repertoire = entree->d_type == DT_DIR;
        if (entree->d_type == DT_LNK || entree->d_type == DT_UNKNOWN) {
            struct stat infos {};
            const QByteArray complet = chemin + '/' + entree->d_name;
            repertoire = ::stat(complet.constData(), &infos) == 0 && S_ISDIR(infos.st_mode);
        }
        if (!repertoire && !nomDeDossierDuJeu(entree->d_name))
            noms.append(QFile::decodeName(entree->d_name));
    }
    ::closedir(d);
    return noms;
}

QStringList listerEntrees(const QString& dossier) {
    return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                   QDir::NoDotAndDotDot);
}

void trierNoms(QStringList& noms) {
    QCollator sansCasse{QLocale(QLocale::French)};
    sansCasse.setCaseSensitivity(Qt::CaseInsensitive);
    QCollator avecCasse{QLocale(QLocale::French)};
    avecCasse.setCaseSensitivity(Qt::CaseSensitive);

    // One key per name rather than a full collation at every comparison.
    std::vector<QCollatorSortKey> cles;
    cles.reserve(static_cast<size_t>(noms.size()));
    for (const QString& nom : std::as_const(noms))
        cles.push_back(sansCasse.sortKey(nom));

    std::vector<qsizetype> ordre(static_cast<size_t>(noms.size()));
    std::iota(ordre.begin(), ordre.end(), qsizetype{0});
    // Names equal but for case (or otherwise alike to the collation) get a fixed
    // order of their own, so the result never depends on the order on disk.
    std::sort(ordre.begin(), ordre.end(), [&](qsizetype a, qsizetype b) {
        const int c = cles[static_cast<size_t>(a)].compare(cles[static_cast<size_t>(b)]);
        if (c != 0)
            return c < 0;
        const int d = avecCasse.compare(noms[a], noms[b]);
        if (d != 0)
            return d < 0;
        return noms[a] < noms[b];
    });

    QStringList tries;
    tries.reserve(noms.size());
    for (qsizetype i : ordre)
        tries.append(noms[i]);
    noms = std::move(tries);
}

} // namespace players
