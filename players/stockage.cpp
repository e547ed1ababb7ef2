// The records on disk: reading them, saving a line under the record's lock,
// registering a pupil, writing any file without ever leaving it half written.
#include "players/stockage.h"

#include "players/eleves.h"
#include "players/noms.h"
#include "players/renvoi.h"

#include "disque/dossier.h"
#include "disque/remplacement.h"
#include "disque/systeme.h"
#include "disque/temporaire.h"
#include "disque/verrou.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace players {

namespace {

// A temporary file this old was left by a copy that stopped during a save.
constexpr qint64 temporaireAbandonneS = 600;
// A record of a whole school year holds well under a megabyte: a file far above
// that was put there by mistake, and reading it whole would hold the game (or
// the class summary) for long and could exhaust its memory.
constexpr qint64 tailleFicheMax = qint64{64} * 1024 * 1024;
// A parameters file holds a few short lines.
constexpr qint64 tailleParametresMax = 64 * 1024;

QByteArray cheminNatif(const QString& chemin, const QString& nom) {
    const QByteArray natif = QFile::encodeName(chemin);
    if (natif.contains('\0'))
        throw FicheError(QStringLiteral("Le nom de %1 contient un caractère nul : il ne peut "
                                        "désigner aucun fichier.")
                             .arg(nom));
    return natif;
}

QString tropGros(qint64 taille) {
    return QStringLiteral("le fichier fait %1 Mo, plus qu'une fiche ne peut en faire (au plus "
                          "%2 Mo) ; il n'a pas été lu")
        .arg((taille + 1024 * 1024 - 1) / (1024 * 1024))
        .arg(tailleFicheMax / (1024 * 1024));
}

// Reads a whole file; `echec` turns an errno into the error to throw.
template <class Echec>
QByteArray lireOctets(const QByteArray& natif, const QString& nom, const QString& chemin,
                      const Echec& echec) {
    // Non-blocking so that a pipe put in the directory cannot hang the game.
    const int fd = ::open(natif.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT)
            throw FicheError(QStringLiteral("La fiche de %1 est introuvable : le fichier « %2 » "
                                            "n'existe pas.")
                                 .arg(nom, chemin));
        throw echec(disque::raisonSysteme(err));
    }
    struct Fermeture {
        int fd;
        ~Fermeture() { ::close(fd); }
    } fermeture{fd};

    struct stat st {};
    if (::fstat(fd, &st) != 0)
        throw echec(disque::raisonSysteme(errno));
    if (S_ISDIR(st.st_mode))
        throw FicheError(QStringLiteral("%1 n'a pas de fiche : « %2 » est un dossier, pas un "
                                        "fichier.")
                             .arg(nom, chemin));
    if (!S_ISREG(st.st_mode))
        throw echec(QStringLiteral("ce n'est pas un fichier ordinaire"));
    // From the size the system gives, before reading: a sparse file of gigabytes
    // takes no room on the disk but would take it all in memory.
    if (st.st_size > tailleFicheMax)
        throw echec(tropGros(st.st_size));

    QByteArray contenu;
    contenu.reserve(static_cast<qsizetype>(st.st_size));
    if (const int err = disque::lireTout(fd, contenu, tailleFicheMax); err != 0)
        throw echec(err == EFBIG ? tropGros(contenu.size() + 1) : disque::raisonSysteme(err));
    return contenu;
}

// Where a save of `chemin` writes: the file itself, or the target of a link
// that stays inside the students folder.
struct Cible {
    QByteArray chemin;
    bool existe = false;
    struct stat st {};
};

// Whether `reel`, a path with its links resolved, lies below the students folder.
bool sousDossierEleves(const QString& reel) {
    return disque::dansLeDossier(reel, dossierEleves, disque::LuiMeme::Dehors);
}

// Where a folder of the game leads when links take it out of the students
// folder (the folder itself or one of its parents being a link); empty when
// it stays inside or does not exist.
QString dossierHorsClasse(const QString& dossier) {
    return disque::horsDuDossier(dossier, dossierEleves);
}

template <class Echec>
Cible resoudre(const QString& chemin, const QString& nom, const Echec& echec) {
    Cible cible;
    cible.chemin = cheminNatif(chemin, nom);
    cible.existe = ::lstat(cible.chemin.constData(), &cible.st) == 0;
    if (cible.existe && S_ISLNK(cible.st.st_mode)) {
        const QString reel = QFileInfo(chemin).canonicalFilePath();
        if (reel.isEmpty()) {
            cible.existe = false; // a dangling link is replaced by the new file
        } else {
            if (!sousDossierEleves(reel))
                throw echec(QStringLiteral("c'est un lien vers « %1 », hors du dossier des "
                                           "élèves ; rien n'a été écrit")
                                .arg(reel),
                            false);
            cible.chemin = QFile::encodeName(reel);
            cible.existe = ::stat(cible.chemin.constData(), &cible.st) == 0;
        }
    }
    // The folder written into must be the class's too: a parameters folder that
    // is a link would have the game replace files anywhere the link leads.
    const QString dossier = QFile::decodeName(dossierDe(cible.chemin));
    if (const QString ailleurs = dossierHorsClasse(dossier); !ailleurs.isEmpty())
        throw echec(QStringLiteral("le dossier « %1 » mène à « %2 », hors du dossier des élèves ; "
                                   "rien n'a été écrit")
                        .arg(dossier, ailleurs),
                    false);
    if (cible.existe && S_ISDIR(cible.st.st_mode))
        throw echec(disque::raisonSysteme(EISDIR), true);
    int err = 0;
    if (cible.existe && !disque::ecriturePermise(cible.chemin, cible.st, err)) {
        if (err == EACCES || err == EPERM)
            throw echec(QStringLiteral("il est protégé en écriture"), true);
        throw echec(disque::raisonSysteme(err), true);
    }
    return cible;
}

// The folder of the files being written, made on first use; it must be a real
// folder, not a link that would send them elsewhere.
QByteArray preparerDossierTravail() {
    const QByteArray dossier = QFile::encodeName(dossierTravail());
    if (disque::creerDossier(dossier) != 0)
        return {};
    struct stat st {};
    if (::lstat(dossier.chopped(1).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return {};
    return dossier;
}

// Writes `contenu` over `cible` without ever leaving it half written: a file in
// the work folder, flushed, then renamed over it; then the folder is flushed.
template <class Echec>
void remplacer(const Cible& cible, const QByteArray& contenu, const Echec& echec,
               const std::function<void()>& avantMiseEnPlace = {}) {
    struct stat parent {};
    const QByteArray dossierCible = dossierDe(cible.chemin);
    if (::stat(dossierCible.constData(), &parent) != 0)
        throw echec(disque::raisonSysteme(errno), cible.existe);
    if (!S_ISDIR(parent.st_mode))
        throw echec(disque::raisonSysteme(ENOTDIR), cible.existe);
    const QByteArray dossier = preparerDossierTravail();
    if (dossier.isEmpty())
        throw echec(QStringLiteral("le dossier de travail « %1 » ne peut pas être créé (%2)")
                        .arg(dossierTravail(), disque::raisonSysteme(errno ? errno : ENOTDIR)),
                    cible.existe);

    // Named after this machine and process, so that a copy starting later can
    // tell a file left by a copy that stopped from one being written now.
    disque::Remplacement r;
    r.nom = cible.chemin;
    r.prefixe = dossier + disque::prefixeDuProcessus();
    r.ancien = cible.existe ? &cible.st : nullptr;
    r.avantMiseEnPlace = avantMiseEnPlace;
    if (const int err = disque::remplacer(r, contenu); err != 0)
        throw echec(disque::raisonSysteme(err), cible.existe);
}

// The message of a save that did not happen.
auto echecEcriture(const QString& chemin, const QString& nom) {
    return [chemin, nom](const QString& pourquoi, bool intact) {
        QString message = QStringLiteral("Le fichier « %1 » de %2 n'a pas pu être enregistré : %3.")
                              .arg(chemin, nom, pourquoi);
        if (intact)
            message += QStringLiteral(" Son contenu précédent est resté intact.");
        return FicheError(message);
    };
}

// The lock of one pupil's record, shared by every copy of the game on the
// folder (disque/verrou.h), its failures worded as a save's.
class Verrou {
public:
    Verrou(const QString& nomVerrou, const QString& chemin, const QString& nom)
        : echec_(echecEcriture(chemin, nom)), verrou_(prendre(nomVerrou)) {}

    // Throws unless this copy still holds the lock: called before the record
    // is replaced, so that a copy whose lock was broken writes nothing.
    void verifier() const {
        if (!verrou_.tenu())
            throw echec_(disque::messageOccupe(), true);
    }

private:
    disque::Verrou prendre(const QString& nomVerrou) const {
        const QByteArray dossier = preparerDossierTravail();
        if (dossier.isEmpty())
            throw echec_(QStringLiteral("le dossier de travail « %1 » ne peut pas être créé")
                             .arg(dossierTravail()),
                         true);
        try {
            return disque::Verrou(dossier + QFile::encodeName(nomVerrou));
        } catch (const disque::Refus& refus) {
            throw echec_(refus.raison(), true);
        }
    }

    decltype(echecEcriture(QString(), QString())) echec_;
    disque::Verrou verrou_;
};

QString nomVerrou(const QString& nom) {
    return nom + QStringLiteral(".verrou");
}

// Runs `action(ici, verrou)` under the lock of `nom`'s files where they are
// now. Under each lock the record is looked for; missing, the mark of that
// name says where it went, and that place's lock is taken next, the first
// one let go (a save never holds two, so it cannot wait on a rename that
// waits on it). A mark is followed only where there is no record: a mark
// left over beside a record changes nothing. A chain that ends without record
// means a move under way since the mark was read: the search starts again
// from the name, and at the last try writes where the chain ends, never at
// the old name. An archived pupil shares her lock with the class's name.
template <class Action> decltype(auto) chezEleve(const QString& nom, const Action& action) {
    constexpr qsizetype sautsMax = 16;
    constexpr int essais = 3;
    for (int essai = 1;; ++essai) {
        Emplacement ici{nom, false};
        QList<Emplacement> vus{ici};
        for (;;) {
            const QString fiche = cheminFiche(ici);
            const Verrou verrou(nomVerrou(ici.nom), fiche, ici.nom);
            struct stat st {};
            const bool existe = ::lstat(cheminNatif(fiche, ici.nom).constData(), &st) == 0;
            const std::optional<Emplacement> suite =
                existe || ici.archive ? std::nullopt : lireRenvoi(ici.nom);
            const bool bout = !suite || vus.contains(*suite) || vus.size() > sautsMax;
            if (existe || (bout && (vus.size() == 1 || essai == essais)))
                return action(ici, verrou);
            if (bout)
                break;
            vus.append(*suite);
            ici = *suite;
        }
    }
}

// Appends the line to the file at `chemin`, its lock held by the caller.
void ajouterLigneSous(const QString& chemin, const QByteArray& ligne, const QString& nom);

// The parameters at `chemin`, as lireParametres reads them.
Parametres lireParametresDe(const QString& chemin) {
    // Followed only into the students folder, and never read whole when far too large.
    const QFileInfo info(chemin);
    const QString reel = info.canonicalFilePath();
    if (reel.isEmpty() || !sousDossierEleves(reel) || !info.isFile() ||
        info.size() > tailleParametresMax)
        return {};
    QFile fichier(reel);
    if (!fichier.open(QIODevice::ReadOnly))
        return {};
    return analyserParametres(fichier.read(tailleParametresMax));
}

// Registration under the folder's lock, held by the caller.
bool creerFicheSous(const QString& nom, const QByteArray& contenu, const Verrou& verrou);

} // namespace

struct VerrouFichiers::Tenu {
    Verrou verrou;
};

VerrouFichiers::VerrouFichiers(const QString& nomVerrou, const QString& chemin, const QString& nom)
    : tenu_(new Tenu{Verrou(nomVerrou, chemin, nom)}) {}

VerrouFichiers::~VerrouFichiers() = default;

void VerrouFichiers::verifier() const {
    tenu_->verrou.verifier();
}

QString VerrouFichiers::deEleve(const QString& nom) {
    return nomVerrou(nom);
}

QString VerrouFichiers::desInscriptions() {
    return QStringLiteral("inscription.verrou");
}

// The disk's calls under the names the folders above have always used.

QString raisonSysteme(int err) {
    return disque::raisonSysteme(err);
}

int ecrireTout(int fd, const QByteArray& contenu) {
    return disque::ecrireTout(fd, contenu);
}

std::optional<QByteArray> lirePetitFichier(const QByteArray& chemin, qsizetype max,
                                           struct stat* st) {
    return disque::lirePetitFichier(chemin, max, st);
}

void synchroniserDossier(const QByteArray& dossier) {
    disque::synchroniserDossier(dossier);
}

bool dansLeDossierEleves(const QString& reel) {
    return disque::dansLeDossier(reel, dossierEleves);
}

int fermerUneFois(int& fd) {
    return disque::fermerUneFois(fd);
}

QByteArray dossierDe(const QByteArray& chemin) {
    return disque::dossierDe(chemin);
}

Fiche lireFiche(const QString& nom) {
    return analyserFiche(lireContenuFiche(nom), nom);
}

// Where reading the file at `chemin` (`natif`) goes: the file itself, or for a
// link its target, followed only into the students folder, as a save is: a
// link to any other file would put that file's lines in front of the class.
// None for a dangling link.
template <class Echec>
std::optional<QByteArray> fichierALire(const QString& chemin, const QByteArray& natif,
                                       const Echec& echec) {
    struct stat st {};
    if (::lstat(natif.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
        return natif;
    const QString reel = QFileInfo(chemin).canonicalFilePath();
    if (reel.isEmpty())
        return std::nullopt;
    if (!sousDossierEleves(reel))
        throw echec(QStringLiteral("c'est un lien vers « %1 », hors du dossier des élèves ; "
                                   "ce fichier n'a pas été lu")
                        .arg(reel));
    return QFile::encodeName(reel);
}

QByteArray lireContenuFiche(const QString& nom) {
    const QString chemin = cheminFiche(nom);
    QByteArray natif = cheminNatif(chemin, nom);
    const auto echec = [&](const QString& pourquoi) {
        return FicheError(QStringLiteral("La fiche de %1 (« %2 ») ne peut pas être lue : %3.")
                              .arg(nom, chemin, pourquoi));
    };
    natif = fichierALire(chemin, natif, echec).value_or(natif);
    return lireOctets(natif, nom, chemin, echec);
}

void ecrireFiche(const QString& nom, int niveau, const QStringList& lignes,
                 const QString& nouvelleLigne) {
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
    return chezEleve(e.eleve, [&e](const Emplacement& ici, const Verrou& verrou) {
        const QString& nom = ici.nom;
        const QString chemin = cheminFiche(ici);
        const auto echec = echecEcriture(chemin, nom);
        // The record as it is now: another copy may have added lines since this one read it.
        const Cible cible = resoudre(chemin, nom, echec);
        QByteArray actuel;
        std::optional<int> niveauDisque;
        if (cible.existe) {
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
        if (e.ligne.isEmpty() && !cible.existe)
            return ajout; // a level alone makes no record
        if (cible.existe)
            ajout.avant = empreinte(actuel);
        const QByteArray contenu = e.ligne.isEmpty() ? contenuNiveau(actuel, ajout.niveau)
                                                     : contenuAjoute(actuel, ajout.niveau, e.ligne);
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
    return chezEleve(nom, [&](const Emplacement& ici, const Verrou&) {
        ajouterLigneSous(chemin(ici), ligne, ici.nom);
        return ici;
    });
}

namespace {

void ajouterLigneSous(const QString& chemin, const QByteArray& ligne, const QString& nom) {
    const auto echec = echecEcriture(chemin, nom);
    const QByteArray natif = cheminNatif(chemin, nom);
    const QByteArray dossier = dossierDe(natif);

    // The folder, made on first use; never a link that leads elsewhere.
    if (const int err = disque::creerDossier(dossier); err != 0)
        throw echec(disque::raisonSysteme(err), true);
    if (const QString ailleurs = dossierHorsClasse(QFile::decodeName(dossier)); !ailleurs.isEmpty())
        throw echec(QStringLiteral("le dossier « %1 » mène à « %2 », hors du dossier des élèves ; "
                                   "rien n'a été écrit")
                        .arg(QFile::decodeName(dossier), ailleurs),
                    true);

    int fd = ::open(natif.constData(),
                    O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
    if (fd < 0)
        throw echec(errno == ELOOP ? QStringLiteral("c'est un lien ; rien n'a été écrit")
                                   : disque::raisonSysteme(errno),
                    true);
    struct Fermeture {
        int& fd;
        ~Fermeture() { fermerUneFois(fd); }
    } fermeture{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        throw echec(disque::raisonSysteme(errno), true);
    if (!S_ISREG(st.st_mode))
        throw echec(QStringLiteral("ce n'est pas un fichier ordinaire"), true);

    QByteArray octets = ligne;
    char dernier = '\n';
    if (st.st_size > 0 && ::pread(fd, &dernier, 1, st.st_size - 1) == 1 && dernier != '\n')
        octets.prepend('\n');
    if (const int err = ecrireTout(fd, octets); err != 0)
        throw echec(disque::raisonSysteme(err), true);
    if (::fsync(fd) != 0)
        throw echec(disque::raisonSysteme(errno), true);
    if (fermerUneFois(fd) != 0)
        throw echec(disque::raisonSysteme(errno), true);
}

} // namespace

QByteArray lireFichierAjoute(const QString& chemin, const QString& nom) {
    QByteArray natif = cheminNatif(chemin, nom);
    const auto echec = [&](const QString& pourquoi) {
        return FicheError(QStringLiteral("Le fichier « %1 » de %2 ne peut pas être lu : %3.")
                              .arg(chemin, nom, pourquoi));
    };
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
        changer(parametres.reglages);
        const QByteArray contenu = contenuParametres(parametres);
        const Cible cible = resoudre(chemin, ici.nom, echec);
        remplacer(cible, contenu, echec, [&verrou] { verrou.verifier(); });
    });
}

bool creerFiche(const QString& nom, const QByteArray& contenu) {
    // One registration at a time on the folder, so that two copies cannot
    // register "Zoé" and "zoé" at the same moment.
    const Verrou verrou(VerrouFichiers::desInscriptions(), cheminFiche(nom), nom);
    return creerFicheSous(nom, contenu, verrou);
}

bool inscrireFiche(const QString& nom, const QByteArray& contenu) {
    const Verrou verrou(VerrouFichiers::desInscriptions(), cheminFiche(nom), nom);
    if (!creerFicheSous(nom, contenu, verrou))
        return false;
    try {
        ecrireFichier(cheminParametres(nom), contenuParametres(), nom);
    } catch (const FicheError& e) {
        // A pupil without parameters would be half registered: the record goes too.
        const QByteArray fiche = QFile::encodeName(cheminFiche(nom));
        QString message =
            e.message() + QStringLiteral(" L'inscription de %1 est annulée.").arg(nom);
        if (::unlink(fiche.constData()) != 0)
            message += QStringLiteral(" Sa fiche « %1 » n'a pas pu être effacée : %2.")
                           .arg(cheminFiche(nom), disque::raisonSysteme(errno));
        synchroniserDossier(dossierDe(fiche));
        throw FicheError(message);
    }
    return true;
}

namespace {

bool creerFicheSous(const QString& nom, const QByteArray& contenu, const Verrou& verrou) {
    const QString chemin = cheminFiche(nom);
    const auto echec = echecEcriture(chemin, nom);
    const QByteArray natif = cheminNatif(chemin, nom);
    const QString cle = cleDeNom(nom);
    for (const QString& entree : listerEntrees(dossierEleves))
        if (cleDeNom(entree) == cle)
            return false;

    verrou.verifier();
    // Exclusive: of two copies registering one name, the second finds it there.
    const int fd = ::open(natif.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EEXIST)
            return false;
        throw echec(disque::raisonSysteme(errno), false);
    }
    int err = ecrireTout(fd, contenu);
    bool ok = err == 0;
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        // Half a record would be a pupil that cannot be loaded.
        ::unlink(natif.constData());
        throw echec(disque::raisonSysteme(err), false);
    }
    synchroniserDossier(dossierDe(natif));
    // The saves of this name are the new pupil's now, not those of one who
    // had the name before and was renamed or archived.
    effacerRenvoi(nom);
    return true;
}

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
    if (!refus.isEmpty())
        throw FicheError(refus);
}

} // namespace players
