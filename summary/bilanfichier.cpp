#include "summary/bilanfichier.h"

#include "players/fiche.h"
#include "players/stockage.h"
#include "summary/bilan.h"

#include "disque/remplacement.h"
#include "disque/systeme.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace summary {

// The records, settings and journals as players/ reads and writes them.
using namespace players;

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
        chemin = lu.startsWith('/') ? lu : disque::dossierDe(chemin) + lu;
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
        return echec(disque::raisonSysteme(ENOENT));
    if (const int err = suivreLiens(cible); err != 0)
        return echec(disque::raisonSysteme(err));
    const QByteArray nom = nomDe(cible);
    if (nom.isEmpty() || nom == "." || nom == "..")
        return echec(disque::raisonSysteme(EISDIR));

    char reel[PATH_MAX];
    if (::realpath(disque::dossierDe(cible).constData(), reel) == nullptr)
        return echec(pourquoiPasEcrit(QFile::decodeName(cible), disque::raisonSysteme(errno)));
    if (dansLeDossierEleves(QFile::decodeName(reel)))
        return {false, QStringLiteral("« %1 » mène dans le dossier des élèves : le bilan n'y est "
                                      "pas écrit.")
                           .arg(chemin)};

    const Dossier dossier(reel);
    if (dossier.fd < 0)
        return echec(disque::raisonSysteme(errno));
    struct stat ancien {};
    const bool existe = ::fstatat(dossier.fd, nom.constData(), &ancien, AT_SYMLINK_NOFOLLOW) == 0;
    ancienGarde = existe;
    if (existe) {
        if (S_ISDIR(ancien.st_mode))
            return echec(disque::raisonSysteme(EISDIR));
        // A link put there since it was followed, a device, a pipe: left alone.
        if (!S_ISREG(ancien.st_mode))
            return echec(QStringLiteral("ce n'est pas un fichier ordinaire"));
        if (::faccessat(dossier.fd, nom.constData(), W_OK, AT_EACCESS) != 0)
            return echec(disque::raisonSysteme(errno));
    }

    // Short and hidden, whatever the length of the target's name.
    disque::Remplacement r;
    r.dossier = dossier.fd;
    r.nom = nom;
    r.dossierTemporaire = dossier.fd;
    r.prefixe = ".bilan-";
    r.ancien = existe ? &ancien : nullptr;
    r.proprietaire = true;
    if (const int err = disque::remplacer(r, octets); err != 0)
        return echec(disque::raisonSysteme(err));
    return {true, QString()};
}

} // namespace summary
