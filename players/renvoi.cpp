#include "players/renvoi.h"

#include "players/deplacement.h"
#include "players/eleves.h"
#include "players/fichiers.h"
#include "players/noms.h"

#include "disque/systeme.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace players {

namespace {

// A name and a folder: far more than any mark holds.
constexpr qsizetype tailleRenvoiMax = 1024;

const QString prefixeArchives = nomDossierArchives + QLatin1Char('/');

} // namespace

QString cheminRenvoi(const QString& nom) {
    return dossierTravail() + nom + QStringLiteral(".renvoi");
}

QString texteEmplacement(const Emplacement& ici) {
    return (ici.archive ? prefixeArchives : QString()) + ici.nom;
}

QByteArray contenuRenvoi(const Emplacement& vers) {
    return texteEmplacement(vers).toUtf8() + '\n';
}

std::optional<Emplacement> analyserRenvoi(const QByteArray& contenu) {
    if (!contenu.endsWith('\n'))
        return std::nullopt; // cut short
    Emplacement vers{QString::fromUtf8(contenu.chopped(1)), false};
    if (vers.nom.startsWith(prefixeArchives)) {
        vers.nom = vers.nom.mid(prefixeArchives.size());
        vers.archive = true;
    }
    if (!nomAutorise(vers.nom) || vers.nom.contains(QLatin1Char('\n')))
        return std::nullopt;
    return vers;
}

std::optional<Emplacement> lireRenvoi(const QString& nom) {
    const QByteArray chemin = QFile::encodeName(cheminRenvoi(nom));
    if (chemin.contains('\0'))
        return std::nullopt;
    // One byte more than a mark may hold tells a file too large for one.
    const std::optional<QByteArray> contenu = disque::lirePetitFichier(chemin, tailleRenvoiMax + 1);
    if (!contenu || contenu->size() > tailleRenvoiMax)
        return std::nullopt;
    return analyserRenvoi(*contenu);
}

QString refusDestination(const Emplacement& vers, const QString& sauf) {
    // Whatever its name, a record there is only written to, never made.
    const QByteArray fiche = QFile::encodeName(cheminFiche(vers));
    struct stat st {};
    if (!fiche.contains('\0') && ::lstat(fiche.constData(), &st) == 0 && !S_ISDIR(st.st_mode))
        return {};
    const QString dossier = vers.archive ? dossierArchives() : dossierEleves;
    QStringList entrees = listerEntrees(dossier);
    entrees.removeAll(vers.nom);
    if (!sauf.isEmpty())
        entrees.removeAll(sauf);
    const NomExamine examen = examinerNom(vers.nom, entrees);
    if (examen.refus == RefusNom::Aucun) {
        if (examen.nom == vers.nom)
            return {};
        return QStringLiteral(
            "ce prénom n'est pas écrit sous la forme que l'inscription lui donne");
    }
    if (examen.refus == RefusNom::Existant && !examen.semblable.isEmpty()) {
        if (QFileInfo(dossier + examen.semblable).isFile())
            return QStringLiteral("un élève s'appelle déjà « %1 »").arg(cite(examen.semblable));
        return QStringLiteral("« %1 » est un nom réservé au jeu").arg(cite(examen.semblable));
    }
    return enSuite(texteRefus(examen.refus));
}

Emplacement ouEstEleve(const QString& nom) {
    constexpr int sautsMax = 16;
    Emplacement ici{nom, false};
    QList<Emplacement> vus{ici};
    while (vus.size() <= sautsMax && !ici.archive && nomAutorise(ici.nom) &&
           !QFileInfo(cheminFiche(ici)).exists() && !QFileInfo(cheminFiche(ici)).isSymLink()) {
        const std::optional<Emplacement> suite = lireRenvoi(ici.nom);
        if (!suite || vus.contains(*suite) || !refusDestination(*suite).isEmpty())
            break;
        vus << *suite;
        ici = *suite;
    }
    return ici;
}

void ecrireRenvoi(const QString& nom, const Emplacement& vers) {
    ecrireDansTravail(cheminRenvoi(nom), contenuRenvoi(vers), nom);
}

int effacerRenvoi(const QString& nom) {
    const QByteArray chemin = QFile::encodeName(cheminRenvoi(nom));
    if (::unlink(chemin.constData()) != 0 && errno != ENOENT)
        return errno;
    return 0;
}

} // namespace players
