/*
 * Writes, reads and follows the marks that lead from a pupil's old name to the place of her files.
 * Reading goes from lireMarque, which bounds the size, to analyserMarque, which checks the grammar
 * and the kind of move; a mark that fails any check counts as no mark. ouEstEleve goes from mark
 * to mark, has an unfinished move completed on the way, and asks refusDestination before each
 * step. The writing functions take no lock themselves.
 */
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

// A name and a plan of three lines: far more than any mark holds.
constexpr qsizetype tailleRenvoiMax = 1024;

// The slash is part of the prefix, so a name that merely begins with the folder's name is not
// taken for an archived one.
const QString prefixeArchives = nomDossierArchives + QLatin1Char('/');

// A place as a mark writes it, in UTF-8 that reads back to the same bytes.
std::optional<Emplacement> lirePlace(const QByteArray& octets) {
    const QString texte = QString::fromUtf8(octets);
    // Invalid UTF-8 decodes to replacement characters, which encode to other bytes; the comparison
    // refuses it instead of leading to a different name.
    if (texte.toUtf8() != octets)
        return std::nullopt;
    Emplacement ici{texte, false};
    if (ici.nom.startsWith(prefixeArchives)) {
        ici.nom = ici.nom.mid(prefixeArchives.size());
        ici.archive = true;
    }
    if (!nomAutorise(ici.nom))
        return std::nullopt;
    return ici;
}

// The kinds of files a plan names, in the order of sortesDeFichiers; none for
// an unknown kind or one named twice.
std::optional<QStringList> lireSortes(const QByteArray& valeur) {
    const QStringList noms = QString::fromUtf8(valeur).split(QLatin1Char(','), Qt::SkipEmptyParts);
    QStringList sortes;
    for (const QString& sorte : sortesDeFichiers)
        if (noms.contains(sorte))
            sortes << sorte;
    // "fiche,fiche" gives two names but one kind, so the counts differ and it is refused.
    // "fiche,journal" passes and comes out as journal, fiche: the order is that of
    // sortesDeFichiers, not of the mark.
    if (sortes.size() != noms.size())
        return std::nullopt;
    return sortes;
}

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

QByteArray contenuRenvoi(const Renvoi& renvoi) {
    QByteArray contenu = contenuRenvoi(renvoi.vers);
    if (renvoi.depuis)
        contenu += "depuis=" + texteEmplacement(*renvoi.depuis).toUtf8() + '\n' +
                   "fichiers=" + renvoi.fichiers.join(QLatin1Char(',')).toUtf8() + '\n';
    return contenu;
}

std::optional<Renvoi> analyserMarque(const QByteArray& contenu) {
    if (!contenu.endsWith('\n'))
        return std::nullopt; // cut short
    const QList<QByteArray> lignes = contenu.chopped(1).split('\n');
    const std::optional<Emplacement> vers = lirePlace(lignes.first());
    if (!vers)
        return std::nullopt;
    Renvoi renvoi{*vers, std::nullopt, {}};
    std::optional<QStringList> sortes;
    for (qsizetype i = 1; i < lignes.size(); ++i) {
        const QByteArray& ligne = lignes[i];
        const qsizetype egal = ligne.indexOf('=');
        // A line without a key spoils the whole mark, while an unknown key is passed over.
        if (egal <= 0)
            return std::nullopt;
        const QByteArray cle = ligne.left(egal);
        const QByteArray valeur = ligne.mid(egal + 1);
        if (cle == "depuis") {
            if (renvoi.depuis)
                return std::nullopt;
            renvoi.depuis = lirePlace(valeur);
            if (!renvoi.depuis)
                return std::nullopt;
        } else if (cle == "fichiers") {
            if (sortes)
                return std::nullopt;
            sortes = lireSortes(valeur);
            if (!sortes)
                return std::nullopt;
        }
    }
    // Without "depuis" the move counts as finished, and a "fichiers" line has no effect.
    if (!renvoi.depuis)
        return renvoi;
    // A missing "fichiers" line stands for every kind; an empty "fichiers=" lists none.
    renvoi.fichiers = sortes.value_or(sortesDeFichiers);
    // A rename in the class, or one name put in or out of the archives.
    const Emplacement& de = *renvoi.depuis;
    // Emma to Léa is a rename and Emma to Archives/Emma an archiving. Emma to Archives/Léa changes
    // name and place at once, is neither, and is refused, as is a move that goes nowhere.
    const bool renommage = !de.archive && !vers->archive && de.nom != vers->nom;
    const bool archives = de.archive != vers->archive && de.nom == vers->nom;
    if (!renommage && !archives)
        return std::nullopt;
    return renvoi;
}

std::optional<Emplacement> analyserRenvoi(const QByteArray& contenu) {
    const std::optional<Renvoi> renvoi = analyserMarque(contenu);
    if (!renvoi)
        return std::nullopt;
    return renvoi->vers;
}

std::optional<Renvoi> lireMarque(const QString& nom) {
    const QByteArray chemin = QFile::encodeName(cheminRenvoi(nom));
    // A zero byte would end the path early in a C call and open another file.
    if (chemin.contains('\0'))
        return std::nullopt;
    // One byte more than a mark may hold tells a file too large for one.
    const std::optional<QByteArray> contenu = disque::lirePetitFichier(chemin, tailleRenvoiMax + 1);
    if (!contenu || contenu->size() > tailleRenvoiMax)
        return std::nullopt;
    std::optional<Renvoi> renvoi = analyserMarque(*contenu);
    // A plan is written in the mark of the name the files leave.
    if (renvoi && renvoi->depuis && renvoi->depuis->nom != nom)
        return std::nullopt;
    return renvoi;
}

std::optional<Emplacement> lireRenvoi(const QString& nom) {
    const std::optional<Renvoi> renvoi = lireMarque(nom);
    if (!renvoi)
        return std::nullopt;
    return renvoi->vers;
}

QString refusDestination(const Emplacement& vers, const QString& sauf) {
    // Whatever its name, a record there is only written to, never made.
    const QByteArray fiche = QFile::encodeName(cheminFiche(vers));
    struct stat st {};
    // lstat does not follow links, so a link in the record's place counts as a record, even a
    // broken one; a directory does not.
    if (!fiche.contains('\0') && ::lstat(fiche.constData(), &st) == 0 && !S_ISDIR(st.st_mode))
        return {};
    const QString dossier = vers.archive ? dossierArchives() : dossierEleves;
    QStringList entrees = listerEntrees(dossier);
    // The name must not be found to resemble itself, nor the name a rename is about to free.
    entrees.removeAll(vers.nom);
    if (!sauf.isEmpty())
        entrees.removeAll(sauf);
    const NomExamine examen = examinerNom(vers.nom, entrees);
    if (examen.refus == RefusNom::Aucun) {
        // The examined name comes back normalized. If that changed it, as with an "é" typed as "e"
        // plus a combining accent, registration would have given another name.
        if (examen.nom == vers.nom)
            return {};
        return QStringLiteral(
            "ce prénom n'est pas écrit sous la forme que l'inscription lui donne");
    }
    if (examen.refus == RefusNom::Existant && !examen.semblable.isEmpty()) {
        // Only a regular file is a pupil's record; any other match is reported as a reserved name.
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
    // vus starts with one place and grows by one at each step, so at most 16 steps are taken.
    while (vus.size() <= sautsMax && nomAutorise(ici.nom)) {
        std::optional<Renvoi> marque = lireMarque(ici.nom);
        if (marque && marque->depuis) {
            try {
                // Done before looking for the record, since finishing the move can change where it
                // is. The mark is then read again, because it may have lost its plan or be gone.
                if (terminerDeplacement(ici.nom, Attente::Non))
                    marque = lireMarque(ici.nom);
            } catch (const FicheError&) {
                // Left as it is: a save for her says why.
            }
        }
        const QFileInfo fiche(cheminFiche(ici));
        // The walk ends at an archived place, at a record (exists() is false for a broken link,
        // hence isSymLink()), or where no usable mark leads on. A circle such as Emma, Léa, Emma
        // is caught by vus. The result is the last place accepted, which may have no record.
        if (ici.archive || fiche.exists() || fiche.isSymLink() || !marque ||
            vus.contains(marque->vers) || !refusDestination(marque->vers).isEmpty())
            break;
        vus << marque->vers;
        ici = marque->vers;
    }
    return ici;
}

void ecrireRenvoi(const QString& nom, const Emplacement& vers) {
    ecrireDansTravail(cheminRenvoi(nom), contenuRenvoi(vers), nom);
}

void ecrireRenvoi(const QString& nom, const Renvoi& renvoi) {
    ecrireDansTravail(cheminRenvoi(nom), contenuRenvoi(renvoi), nom);
}

int effacerRenvoi(const QString& nom) {
    const QByteArray chemin = QFile::encodeName(cheminRenvoi(nom));
    // A mark already absent counts as removed.
    if (::unlink(chemin.constData()) != 0 && errno != ENOENT)
        return errno;
    return 0;
}

} // namespace players
