#include "disque/remplacement.h"

#include "disque/systeme.h"
#include "disque/temporaire.h"

#include <cerrno>
#include <unistd.h>

namespace disque {

namespace {

// The file being written: removed unless it was renamed into place.
class FichierTemporaire {
public:
    explicit FichierTemporaire(int dossier) : dossier_(dossier) {}
    FichierTemporaire(const FichierTemporaire&) = delete;
    FichierTemporaire& operator=(const FichierTemporaire&) = delete;
    ~FichierTemporaire() {
        fermer();
        if (!nom.isEmpty() && !misEnPlace)
            ::unlinkat(dossier_, nom.constData(), 0);
    }
    // Created with the usual mode, as a new file would be, under a name no
    // other file has; returns 0 or the errno.
    int creer(const QByteArray& prefixe) {
        for (int essai = 0;; ++essai) {
            nom = nomTemporaire(prefixe);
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

// Where the file system cannot flush a folder, the rename stands as it is.
void synchroniserDossierDe(int dossier, const QByteArray& nom) {
    const int fd =
        ::openat(dossier, dossierDe(nom).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    (void)::fsync(fd);
    ::close(fd);
}

} // namespace

int remplacer(const Remplacement& r, const QByteArray& contenu) {
    FichierTemporaire temporaire(r.dossierTemporaire);
    if (const int err = temporaire.creer(r.prefixe); err != 0)
        return err;
    if (r.ancien) {
        // The owner first: a change of owner may clear the mode's special bits.
        if (r.proprietaire)
            (void)::fchown(temporaire.fd, r.ancien->st_uid, r.ancien->st_gid);
        // Where the file system has no permissions, never mind.
        (void)::fchmod(temporaire.fd, r.ancien->st_mode & 07777);
    }
    if (const int err = ecrireTout(temporaire.fd, contenu); err != 0)
        return err;
    if (::fsync(temporaire.fd) != 0)
        return errno;
    struct stat ecrit {};
    if (::fstat(temporaire.fd, &ecrit) != 0)
        return errno;
    if (ecrit.st_size != contenu.size())
        return tailleEcriteFausse;
    if (temporaire.fermer() != 0)
        return errno;
    if (r.avantMiseEnPlace)
        r.avantMiseEnPlace();
    if (::renameat(r.dossierTemporaire, temporaire.nom.constData(), r.dossier, r.nom.constData()) !=
        0)
        return errno;
    temporaire.misEnPlace = true;
    synchroniserDossierDe(r.dossier, r.nom);
    return 0;
}

} // namespace disque
