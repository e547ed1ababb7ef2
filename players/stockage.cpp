// The records on disk: reading them, saving a line under the record's lock,
// writing any of the folder's files without ever leaving it half written.
#include "players/stockage.h"

#include "players/fichiers.h"

#include "disque/dossier.h"
#include "disque/systeme.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace players {

namespace {

// A parameters file holds a few short lines.
constexpr qint64 tailleParametresMax = 64 * 1024;

// The parameters at `chemin`, as lireParametres reads them.
Parametres lireParametresDe(const QString& chemin) {
    // Followed only into the students folder, and never read past its first
    // 64 KiB: of a file grown larger (lines added by another program), the
    // whole lines there, which hold the six lines and the settings.
    const QFileInfo info(chemin);
    // The canonical path has its links resolved and is empty for a missing file or a dangling
    // link, so both end in the defaults. Testing isFile before opening also keeps out a folder or
    // a named pipe, whose opening could block.
    const QString reel = info.canonicalFilePath();
    if (reel.isEmpty() || !sousDossierEleves(reel) || !info.isFile())
        return {};
    QFile fichier(reel);
    if (!fichier.open(QIODevice::ReadOnly))
        return {};
    // The one byte asked for beyond the bound tells a larger file from one of exactly 64 KiB,
    // which is kept whole.
    QByteArray debut = fichier.read(tailleParametresMax + 1);
    // For a larger file, 65537 bytes were read. The search goes backwards from index 65535, the
    // last byte within the bound, and the cut falls just after the line feed found: one at index
    // 65000 leaves 65001 bytes. With no line feed at all, -1 + 1 leaves nothing, so half a line is
    // never parsed.
    if (debut.size() > tailleParametresMax)
        debut.truncate(debut.lastIndexOf('\n', tailleParametresMax - 1) + 1);
    return analyserParametres(debut);
}

// Appends the line to the file at `chemin`, its lock held by the caller.
void ajouterLigneSous(const QString& chemin, const QByteArray& ligne, const QString& nom) {
    const auto echec = echecEcriture(chemin, nom);
    const QByteArray natif = cheminNatif(chemin, nom);
    const QByteArray dossier = disque::dossierDe(natif);

    // The folder, made on first use; never a link that leads elsewhere.
    if (const int err = disque::creerDossier(dossier); err != 0)
        throw echec(disque::raisonSysteme(err), true);
    // O_NOFOLLOW below guards only the last part of the path, so a folder that is itself a link
    // has to be caught here, before the file is created.
    if (const QString ailleurs = dossierHorsClasse(QFile::decodeName(dossier)); !ailleurs.isEmpty())
        throw echec(QStringLiteral("le dossier « %1 » mène à « %2 », hors du dossier des élèves ; "
                                   "rien n'a été écrit")
                        .arg(QFile::decodeName(dossier), ailleurs),
                    true);

    // O_RDWR rather than write only, because the last byte is read back below. O_APPEND puts the
    // write at the end of the file, O_NOFOLLOW makes a link fail with ELOOP, and O_NONBLOCK keeps
    // the open from hanging on something that is not an ordinary file before S_ISREG can refuse
    // it.
    int fd = ::open(natif.constData(),
                    O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
    if (fd < 0)
        throw echec(errno == ELOOP ? QStringLiteral("c'est un lien ; rien n'a été écrit")
                                   : disque::raisonSysteme(errno),
                    true);
    // Closes the descriptor on each throw below. It holds a reference, not a copy, so that it sees
    // what the explicit close at the end did to `fd`.
    struct Fermeture {
        int& fd;
        ~Fermeture() { disque::fermerUneFois(fd); }
    } fermeture{fd};
    // Asked of the open descriptor, not of the path, so the type and size are those of the very
    // file that will be written.
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        throw echec(disque::raisonSysteme(errno), true);
    if (!S_ISREG(st.st_mode))
        throw echec(QStringLiteral("ce n'est pas un fichier ordinaire"), true);

    QByteArray octets = ligne;
    // Starting as a line feed means that an empty file gets no separator. A file ending in "abc"
    // that receives "def\n" is given "\ndef\n" in the same write, so the broken line and the new
    // one stay apart.
    char dernier = '\n';
    if (st.st_size > 0 && ::pread(fd, &dernier, 1, st.st_size - 1) == 1 && dernier != '\n')
        octets.prepend('\n');
    if (const int err = disque::ecrireTout(fd, octets); err != 0)
        throw echec(disque::raisonSysteme(err), true);
    if (::fsync(fd) != 0)
        throw echec(disque::raisonSysteme(errno), true);
    // Closed here rather than left to the destructor, because a write error can still be reported
    // by the close and a destructor would lose it.
    if (disque::fermerUneFois(fd) != 0)
        throw echec(disque::raisonSysteme(errno), true);
}

} // namespace

bool dansLeDossierEleves(const QString& reel) {
    return disque::dansLeDossier(reel, dossierEleves);
}

Fiche lireFiche(const QString& nom) {
    return analyserFiche(lireContenuFiche(nom), nom);
}

QByteArray lireContenuFiche(const QString& nom) {
    const QString chemin = cheminFiche(nom);
    QByteArray natif = cheminNatif(chemin, nom);
    const auto echec = [&](const QString& pourquoi) {
        return FicheError(QStringLiteral("La fiche de %1 (« %2 ») ne peut pas être lue : %3.")
                              .arg(nom, chemin, pourquoi));
    };
    // When no path comes back, the original one is still passed on, so that lireOctets meets the
    // problem and reports it. lireFichierAjoute takes the same answer as an empty file instead.
    natif = fichierALire(chemin, natif, echec).value_or(natif);
    return lireOctets(natif, nom, chemin, echec);
}

void ecrireFiche(const QString& nom, int niveau, const QStringList& lignes,
                 const QString& nouvelleLigne) {
    // The content comes from the caller's arguments alone: the record is not read again and no
    // lock is taken here, unlike in ajouterResultatSuivi.
    ecrireFichier(cheminFiche(nom), contenuReecrit(niveau, lignes, nouvelleLigne), nom);
}

void ecrireFichier(const QString& chemin, const QByteArray& contenu, const QString& nom) {
    const auto echec = echecEcriture(chemin, nom);
    const Cible cible = resoudre(chemin, nom, echec);
    remplacer(cible, contenu, echec);
}

int ajouterResultat(const Ecriture& e) {
    return ajouterResultatSuivi(e).niveau;
}

ResultatAjoute ajouterResultatSuivi(const Ecriture& e) {
    if (!nomAutorise(e.eleve))
        throw echecEcriture(cheminFiche(e.eleve),
                            e.eleve)(QStringLiteral("ce nom ne peut désigner aucune fiche"), false);
    // `ici` is where the files are now, and its name may differ from `e.eleve` after a renaming.
    // Paths and messages inside must come from `ici`, or the save would go back to the old name.
    return chezEleve(e.eleve, [&e](const Emplacement& ici, const Verrou& verrou) {
        const QString& nom = ici.nom;
        const QString chemin = cheminFiche(ici);
        const auto echec = echecEcriture(chemin, nom);
        // The record as it is now: another copy may have added lines since this one read it.
        const Cible cible = resoudre(chemin, nom, echec);
        QByteArray actuel;
        // Stays empty when there is no record, so that niveauAStocker can tell that case from a
        // stored level.
        std::optional<int> niveauDisque;
        if (cible.existe) {
            // A failed reading is reported as a failed save, since the pupil asked for a save.
            const auto echecLecture = [&](const QString& pourquoi) {
                return echec(QStringLiteral("elle ne peut pas être relue (%1)").arg(pourquoi),
                             true);
            };
            actuel = lireOctets(cible.chemin, nom, chemin, echecLecture);
            niveauDisque = analyserFiche(actuel, nom).niveau;
        }
        ResultatAjoute ajout;
        ajout.ecrit = ici;
        ajout.niveau = niveauAStocker(e, niveauDisque);
        // The level is already worked out, but both fingerprints stay unset: nothing was written.
        if (e.ligne.isEmpty() && !cible.existe)
            return ajout; // a level alone makes no record
        if (cible.existe)
            ajout.avant = empreinte(actuel);
        const QByteArray contenu = e.ligne.isEmpty() ? contenuNiveau(actuel, ajout.niveau)
                                                     : contenuAjoute(actuel, ajout.niveau, e.ligne);
        // The content was built from `actuel`. If the lock was lost meanwhile, another copy may
        // have added a line that this replacement would erase, hence the check passed along.
        remplacer(cible, contenu, echec, [&verrou] { verrou.verifier(); });
        ajout.apres = empreinte(contenu);
        return ajout;
    });
}

Emplacement ajouterLigneChez(const QString& nom,
                             const std::function<QString(const Emplacement&)>& chemin,
                             const QByteArray& ligne) {
    if (!nomAutorise(nom))
        throw echecEcriture(chemin({nom, false}),
                            nom)(QStringLiteral("ce nom ne peut désigner aucun fichier"), false);
    // `chemin` is called again with the place found under the lock; the call above only served the
    // error message.
    return chezEleve(nom, [&](const Emplacement& ici, const Verrou&) {
        ajouterLigneSous(chemin(ici), ligne, ici.nom);
        return ici;
    });
}

QByteArray lireFichierAjoute(const QString& chemin, const QString& nom) {
    QByteArray natif = cheminNatif(chemin, nom);
    const auto echec = [&](const QString& pourquoi) {
        return FicheError(QStringLiteral("Le fichier « %1 » de %2 ne peut pas être lu : %3.")
                              .arg(chemin, nom, pourquoi));
    };
    // lstat looks at the link itself, so a link whose target is missing is not taken for an absent
    // file here but goes on to fichierALire.
    struct stat st {};
    if (::lstat(natif.constData(), &st) != 0)
        return {};
    const std::optional<QByteArray> fichier = fichierALire(chemin, natif, echec);
    if (!fichier)
        return {};
    return lireOctets(*fichier, nom, chemin, echec);
}

void fixerNiveau(const QString& nomChoisi, int niveau) {
    if (!nomAutorise(nomChoisi))
        throw echecEcriture(cheminFiche(nomChoisi), nomChoisi)(
            QStringLiteral("ce nom ne peut désigner aucune fiche"), false);
    chezEleve(nomChoisi, [niveau](const Emplacement& ici, const Verrou& verrou) {
        const QString& nom = ici.nom;
        const QString chemin = cheminFiche(ici);
        const auto echec = echecEcriture(chemin, nom);
        const Cible cible = resoudre(chemin, nom, echec);
        // A level alone never creates a record. ajouterResultatSuivi returns quietly in that case,
        // whereas here the caller is told.
        if (!cible.existe)
            throw echec(QStringLiteral("la fiche n'existe plus"), false);
        const auto echecLecture = [&](const QString& pourquoi) {
            return echec(QStringLiteral("elle ne peut pas être relue (%1)").arg(pourquoi), true);
        };
        const QByteArray actuel = lireOctets(cible.chemin, nom, chemin, echecLecture);
        analyserFiche(actuel, nom); // a record that cannot be read is not rewritten
        remplacer(cible, contenuNiveau(actuel, niveau), echec, [&verrou] { verrou.verifier(); });
    });
}

Parametres lireParametres(const QString& nom) {
    return lireParametres(Emplacement{nom, false});
}

Parametres lireParametres(const Emplacement& eleve) {
    if (!nomAutorise(eleve.nom))
        return {};
    return lireParametresDe(cheminParametres(eleve));
}

void modifierReglages(const QString& nomChoisi, const std::function<void(Reglages&)>& changer) {
    if (!nomAutorise(nomChoisi))
        throw echecEcriture(cheminParametres(nomChoisi), nomChoisi)(
            QStringLiteral("ce nom ne peut désigner aucun fichier"), false);
    chezEleve(nomChoisi, [&changer](const Emplacement& ici, const Verrou& verrou) {
        const QString chemin = cheminParametres(ici);
        const auto echec = echecEcriture(chemin, ici.nom);
        Parametres parametres = lireParametresDe(chemin);
        // Runs with the lock held, so it should be brief. If it throws, nothing has been written
        // yet.
        changer(parametres.reglages);
        const QByteArray contenu = contenuParametres(parametres);
        // Whether the file exists is not tested, unlike in fixerNiveau: a pupil without a
        // parameters file gets one, made from the defaults and the change.
        const Cible cible = resoudre(chemin, ici.nom, echec);
        remplacer(cible, contenu, echec, [&verrou] { verrou.verifier(); });
    });
}

} // namespace players
