#include "summary/bilanfichier.h"

#include "players/fiche.h"
#include "players/stockage.h"
#include "summary/bilan.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace players {

namespace {

// The most links followed before giving up, as the system does.
constexpr int liensAuPlus = 40;

QByteArray nomDe(const QByteArray& chemin) {
    return chemin.mid(chemin.lastIndexOf('/') + 1);
}

// Follows `chemin` while it is a link: the path of the file it finally names,
// which may not exist yet (a dangling link). Returns 0 or an errno.
int suivreLiens(QByteArray& chemin) {
    for (int sauts = 0; sauts < liensAuPlus; ++sauts) {
        struct stat st {};
        // Anything but a link is for the folder checks and the writing to judge.
        if (::lstat(chemin.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return 0;
        char cible[PATH_MAX];
        const ssize_t n = ::readlink(chemin.constData(), cible, sizeof cible);
        if (n < 0)
            return errno;
        if (static_cast<size_t>(n) >= sizeof cible)
            return ENAMETOOLONG;
        const QByteArray lu(cible, n);
        chemin = lu.startsWith('/') ? lu : dossierDe(chemin) + lu;
    }
    return ELOOP;
}

// The folder the export goes to, open for the calls made relative to it, so
// that the checks and the rename see the same folder.
class Dossier {
public:
    explicit Dossier(const QByteArray& chemin)
        : fd(::open(chemin.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    Dossier(const Dossier&) = delete;
    Dossier& operator=(const Dossier&) = delete;
    ~Dossier() {
        if (fd >= 0)
            ::close(fd);
    }
    const int fd;
};

// The new file beside the target: removed unless it was renamed into place.
class Temporaire {
public:
    explicit Temporaire(int dossier) : dossier_(dossier) {}
    Temporaire(const Temporaire&) = delete;
    Temporaire& operator=(const Temporaire&) = delete;
    ~Temporaire() {
        fermer();
        if (!nom.isEmpty() && !misEnPlace)
            ::unlinkat(dossier_, nom.constData(), 0);
    }
    int creer() {
        for (int essai = 0;; ++essai) {
            // Short and hidden, whatever the length of the target's name.
            nom =
                ".bilan-" + QByteArray::number(QRandomGenerator::global()->generate(), 16) + ".tmp";
            fd = ::openat(dossier_, nom.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0)
                return 0;
            const int err = errno;
            if (err != EEXIST || essai >= 100) {
                nom.clear();
                return err;
            }
        }
    }
    int fermer() { return fermerUneFois(fd); }

    int fd = -1;
    QByteArray nom;
    bool misEnPlace = false;

private:
    const int dossier_;
};

} // namespace

BilanEnregistre enregistrerBilan(const QString& chemin, const QByteArray& octets) {
    bool ancienGarde = false;
    const auto echec = [&](const QString& pourquoi) {
        QString message = QStringLiteral("Le bilan n'a pas pu être enregistré dans « %1 » : %2.")
                              .arg(chemin, pourquoi);
        if (ancienGarde)
            message += QStringLiteral(" L'ancien fichier est resté tel quel.");
        return BilanEnregistre{false, message};
    };

    QByteArray cible = QFile::encodeName(chemin);
    if (cible.isEmpty() || cible.contains('\0'))
        return echec(raisonSysteme(ENOENT));
    if (const int err = suivreLiens(cible); err != 0)
        return echec(raisonSysteme(err));
    const QByteArray nom = nomDe(cible);
    if (nom.isEmpty() || nom == "." || nom == "..")
        return echec(raisonSysteme(EISDIR));

    char reel[PATH_MAX];
    if (::realpath(dossierDe(cible).constData(), reel) == nullptr)
        return echec(pourquoiPasEcrit(QFile::decodeName(cible), raisonSysteme(errno)));
    if (dansLeDossierEleves(QFile::decodeName(reel)))
        return {false, QStringLiteral("« %1 » mène dans le dossier des élèves : le bilan n'y est "
                                      "pas écrit.")
                           .arg(chemin)};

    const Dossier dossier(reel);
    if (dossier.fd < 0)
        return echec(raisonSysteme(errno));
    struct stat ancien {};
    const bool existe = ::fstatat(dossier.fd, nom.constData(), &ancien, AT_SYMLINK_NOFOLLOW) == 0;
    ancienGarde = existe;
    if (existe) {
        if (S_ISDIR(ancien.st_mode))
            return echec(raisonSysteme(EISDIR));
        // A link put there since it was followed, a device, a pipe: left alone.
        if (!S_ISREG(ancien.st_mode))
            return echec(QStringLiteral("ce n'est pas un fichier ordinaire"));
        if (::faccessat(dossier.fd, nom.constData(), W_OK, AT_EACCESS) != 0)
            return echec(raisonSysteme(errno));
    }

    Temporaire temporaire(dossier.fd);
    if (const int err = temporaire.creer(); err != 0)
        return echec(raisonSysteme(err));
    if (existe) {
        // The owner first: a change of owner may clear the mode's special bits.
        (void)::fchown(temporaire.fd, ancien.st_uid, ancien.st_gid);
        (void)::fchmod(temporaire.fd, ancien.st_mode & 07777);
    }
    if (const int err = ecrireTout(temporaire.fd, octets); err != 0)
        return echec(raisonSysteme(err));
    if (::fsync(temporaire.fd) != 0)
        return echec(raisonSysteme(errno));
    struct stat ecrit {};
    if (::fstat(temporaire.fd, &ecrit) != 0)
        return echec(raisonSysteme(errno));
    if (ecrit.st_size != octets.size())
        return echec(QStringLiteral("le fichier écrit n'a pas la bonne taille"));
    if (temporaire.fermer() != 0)
        return echec(raisonSysteme(errno));
    if (::renameat(dossier.fd, temporaire.nom.constData(), dossier.fd, nom.constData()) != 0)
        return echec(raisonSysteme(errno));
    temporaire.misEnPlace = true;
    // So that the rename survives a power cut; where a folder cannot be flushed, it stands.
    (void)::fsync(dossier.fd);
    return {true, QString()};
}

} // namespace players
