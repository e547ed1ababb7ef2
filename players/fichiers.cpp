/*
 * Reads records and saves them, checking where links lead before touching a file. A read takes its
 * path from fichierALire and its bytes from lireOctets; a save passes the Cible settled by
 * resoudre to remplacer, which writes a new file in the work folder and puts it in place. The
 * locks live in that same work folder, so preparerDossierTravail comes before both. Failures are
 * thrown through the echec function handed in: the code here supplies the reason, the caller's
 * function the sentence around it.
 */
#include "players/fichiers.h"

#include "players/stockage.h"

#include "disque/dossier.h"
#include "disque/remplacement.h"
#include "disque/systeme.h"
#include "disque/temporaire.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace players {

namespace {

// The size is rounded up and the limit down, so that a file just over the limit is not shown as
// equal to it: 1048577 bytes give (1048577 + 1048575) / 1048576 = 2 Mo, where plain division would
// say 1.
QString tropGros(qint64 taille) {
    return QStringLiteral("le fichier fait %1 Mo, plus qu'une fiche ne peut en faire (au plus "
                          "%2 Mo) ; il n'a pas été lu")
        .arg((taille + 1024 * 1024 - 1) / (1024 * 1024))
        .arg(tailleFicheMax / (1024 * 1024));
}

} // namespace

QByteArray cheminNatif(const QString& chemin, const QString& nom) {
    const QByteArray natif = QFile::encodeName(chemin);
    // The system calls stop at the first NUL: the path would be cut there and could name another
    // file.
    if (natif.contains('\0'))
        throw FicheError(QStringLiteral("Le nom de %1 contient un caractère nul : il ne peut "
                                        "désigner aucun fichier.")
                             .arg(nom));
    return natif;
}

QByteArray lireOctets(const QByteArray& natif, const QString& nom, const QString& chemin,
                      const EchecLecture& echec) {
    // Non-blocking so that a pipe put in the directory cannot hang the game.
    const int fd = ::open(natif.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // Kept at once, since building the messages below may change errno.
        const int err = errno;
        if (err == ENOENT)
            throw FicheError(QStringLiteral("La fiche de %1 est introuvable : le fichier « %2 » "
                                            "n'existe pas.")
                                 .arg(nom, chemin));
        throw echec(disque::raisonSysteme(err));
    }
    // Closes the descriptor on every way out, the throws below included. It is set up only after
    // the test above, so it never holds a negative one.
    struct Fermeture {
        int fd;
        ~Fermeture() { ::close(fd); }
    } fermeture{fd};

    struct stat st {};
    // Asked of the open descriptor, not of the path, so the checks below concern the very file
    // that is read even if the path is given to another meanwhile.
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
    // The limit is passed again because the file can grow after fstat. The + 1 makes the size in
    // the message pass what was read, and the rounding up in tropGros then shows it.
    if (const int err = disque::lireTout(fd, contenu, tailleFicheMax); err != 0)
        throw echec(err == EFBIG ? tropGros(contenu.size() + 1) : disque::raisonSysteme(err));
    return contenu;
}

std::optional<QByteArray> fichierALire(const QString& chemin, const QByteArray& natif,
                                       const EchecLecture& echec) {
    struct stat st {};
    // A path that cannot be examined is returned as it is, which leaves it to the opening to fail
    // and give the reason.
    if (::lstat(natif.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
        return natif;
    const QString reel = QFileInfo(chemin).canonicalFilePath();
    if (reel.isEmpty())
        return std::nullopt;
    if (!sousDossierEleves(reel))
        throw echec(QStringLiteral("c'est un lien vers « %1 », hors du dossier des élèves ; "
                                   "ce fichier n'a pas été lu")
                        .arg(reel));
    // The resolved path, not the link: a link changed after the check does not redirect the read.
    return QFile::encodeName(reel);
}

bool sousDossierEleves(const QString& reel) {
    return disque::dansLeDossier(reel, dossierEleves, disque::LuiMeme::Dehors);
}

QString dossierHorsClasse(const QString& dossier) {
    return disque::horsDuDossier(dossier, dossierEleves);
}

// The link is settled first, because the checks on the folder, the type and the permission must
// bear on the file really replaced. The flag given to echec is true only where an existing file is
// known to be untouched.
Cible resoudre(const QString& chemin, const QString& nom, const EchecEcriture& echec) {
    Cible cible;
    cible.chemin = cheminNatif(chemin, nom);
    cible.existe = ::lstat(cible.chemin.constData(), &cible.st) == 0;
    if (cible.existe && S_ISLNK(cible.st.st_mode)) {
        const QString reel = QFileInfo(chemin).canonicalFilePath();
        if (reel.isEmpty()) {
            // The path stays that of the link itself, and st, which describes the link, is not
            // used once existe is false.
            cible.existe = false; // a dangling link is replaced by the new file
        } else {
            if (!sousDossierEleves(reel))
                throw echec(QStringLiteral("c'est un lien vers « %1 », hors du dossier des "
                                           "élèves ; rien n'a été écrit")
                                .arg(reel),
                            false);
            cible.chemin = QFile::encodeName(reel);
            // Asked again because st still described the link; remplacer hands this one on as the
            // old file's.
            cible.existe = ::stat(cible.chemin.constData(), &cible.st) == 0;
        }
    }
    // The folder written into must be the class's too: a parameters folder that
    // is a link would have the game replace files anywhere the link leads.
    const QString dossier = QFile::decodeName(disque::dossierDe(cible.chemin));
    if (const QString ailleurs = dossierHorsClasse(dossier); !ailleurs.isEmpty())
        throw echec(QStringLiteral("le dossier « %1 » mène à « %2 », hors du dossier des élèves ; "
                                   "rien n'a été écrit")
                        .arg(dossier, ailleurs),
                    false);
    if (cible.existe && S_ISDIR(cible.st.st_mode))
        throw echec(disque::raisonSysteme(EISDIR), true);
    int err = 0;
    // A rename needs rights on the folder only, so without this question a write-protected file
    // would be replaced all the same.
    if (cible.existe && !disque::ecriturePermise(cible.chemin, cible.st, err)) {
        if (err == EACCES || err == EPERM)
            throw echec(QStringLiteral("il est protégé en écriture"), true);
        throw echec(disque::raisonSysteme(err), true);
    }
    return cible;
}

QByteArray preparerDossierTravail() {
    const QByteArray dossier = QFile::encodeName(dossierTravail());
    if (disque::creerDossier(dossier) != 0)
        return {};
    struct stat st {};
    // The final slash is taken off because with it lstat would follow a link and describe the
    // folder behind it; without it a link shows as a link and is refused.
    if (::lstat(dossier.chopped(1).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return {};
    return dossier;
}

void remplacer(const Cible& cible, const QByteArray& contenu, const EchecEcriture& echec,
               const std::function<void()>& avantMiseEnPlace) {
    struct stat parent {};
    const QByteArray dossierCible = disque::dossierDe(cible.chemin);
    // The destination folder is checked before anything is written in the work folder. Here and
    // below, cible.existe is the flag given to echec: only a file that was there can be said to be
    // intact.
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
    // Null for a new file, which has no earlier state to take up.
    r.ancien = cible.existe ? &cible.st : nullptr;
    r.avantMiseEnPlace = avantMiseEnPlace;
    if (const int err = disque::remplacer(r, contenu); err != 0)
        throw echec(disque::raisonSysteme(err), cible.existe);
}

void ecrireDansTravail(const QString& chemin, const QByteArray& contenu, const QString& nom) {
    const auto echec = echecEcriture(chemin, nom);
    Cible cible;
    cible.chemin = cheminNatif(chemin, nom);
    // Only a file of its own gives the new one its mode; a link is replaced
    // as it is, whatever it leads to.
    struct stat st {};
    // lstat does not follow a link, so a link counts as no file here and its path is kept for the
    // replacement.
    cible.existe = ::lstat(cible.chemin.constData(), &st) == 0 && S_ISREG(st.st_mode);
    if (cible.existe)
        cible.st = st;
    const QString dossier = QFile::decodeName(disque::dossierDe(cible.chemin));
    if (const QString ailleurs = dossierHorsClasse(dossier); !ailleurs.isEmpty())
        throw echec(QStringLiteral("le dossier « %1 » mène à « %2 », hors du dossier des élèves ; "
                                   "rien n'a été écrit")
                        .arg(dossier, ailleurs),
                    cible.existe);
    remplacer(cible, contenu, echec);
}

EchecEcriture echecEcriture(const QString& chemin, const QString& nom) {
    // Both strings are captured by value, since the function outlives this call: Verrou keeps it
    // in echec_.
    return [chemin, nom](const QString& pourquoi, bool intact) {
        QString message = QStringLiteral("Le fichier « %1 » de %2 n'a pas pu être enregistré : %3.")
                              .arg(chemin, nom, pourquoi);
        if (intact)
            message += QStringLiteral(" Son contenu précédent est resté intact.");
        return FicheError(message);
    };
}

// Runs while Verrou is still being built, to initialise verrou_. It uses echec_, which must
// therefore stay declared before verrou_ in the class.
disque::Verrou Verrou::prendre(const QString& nomVerrou, int attenteMs) const {
    const QByteArray dossier = preparerDossierTravail();
    if (dossier.isEmpty())
        throw echec_(QStringLiteral("le dossier de travail « %1 » ne peut pas être créé")
                         .arg(dossierTravail()),
                     true);
    try {
        return disque::Verrou(dossier + QFile::encodeName(nomVerrou), attenteMs);
    } catch (const disque::Refus& refus) {
        // Turns the lock's own refusal into the FicheError that callers such as chezEleve and
        // importerLot deal with.
        throw echec_(refus.raison(), true);
    }
}

QString nomVerrou(const QString& nom) {
    // chezEleve and deEleve both go through this name, so a save and a move of the same pupil wait
    // for each other: "Zoé" gives "Zoé.verrou".
    return nom + QStringLiteral(".verrou");
}

struct VerrouFichiers::Tenu {
    Verrou verrou;
};

VerrouFichiers::VerrouFichiers(const QString& nomVerrou, const QString& chemin, const QString& nom,
                               int attenteMs)
    : tenu_(
          new Tenu{Verrou(nomVerrou, chemin, nom,
                          attenteMs == attenteHabituelle ? disque::attenteVerrouMs : attenteMs)}) {}

// Defined here, where Tenu is complete, as destroying what tenu_ holds requires.
VerrouFichiers::~VerrouFichiers() = default;

// Throws if the lock has been lost; the movers call it just before deplacerEleve, after their
// other checks.
void VerrouFichiers::verifier() const {
    tenu_->verrou.verifier();
}

QString VerrouFichiers::deEleve(const QString& nom) {
    return nomVerrou(nom);
}

QString VerrouFichiers::desInscriptions() {
    return QStringLiteral("inscription.verrou");
}

} // namespace players
