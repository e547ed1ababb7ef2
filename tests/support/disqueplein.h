// A small file system filled to the brim, for the tests of what a save or an
// export does when the disk is full.
#pragma once

#include <QByteArray>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

// Writes into `chemin` until the file system refuses; true when it said it is full.
inline bool remplir(const QByteArray& chemin) {
    const int fd = ::open(chemin.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return errno == ENOSPC;
    static const char bloc[4096] = {};
    int err = 0;
    for (size_t taille : {sizeof bloc, size_t{1}}) {
        for (;;) {
            if (::write(fd, bloc, taille) < 0) {
                err = errno;
                break;
            }
        }
    }
    ::close(fd);
    return err == ENOSPC;
}

// A 64 KiB memory file system mounted on an existing folder for the life of
// the object (root only); `monte()` tells whether the mount worked.
class PetitDisque {
public:
    explicit PetitDisque(const QByteArray& dossier) : chemin_(dossier) {
        monte_ = ::mount("tmpfs", chemin_.constData(), "tmpfs", 0, "size=64k") == 0;
        erreur_ = monte_ ? 0 : errno;
    }
    PetitDisque(const PetitDisque&) = delete;
    PetitDisque& operator=(const PetitDisque&) = delete;
    ~PetitDisque() {
        if (monte_ && ::umount2(chemin_.constData(), 0) != 0)
            ::umount2(chemin_.constData(), MNT_DETACH);
    }
    bool monte() const { return monte_; }
    const char* pourquoi() const { return std::strerror(erreur_); }
    const QByteArray& chemin() const { return chemin_; }

private:
    QByteArray chemin_;
    bool monte_ = false;
    int erreur_ = 0;
};
