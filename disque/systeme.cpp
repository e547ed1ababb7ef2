/*
 * Wraps POSIX file calls whose failures come back mostly as errno values, which raisonSysteme()
 * turns into French sentences. The read and write loops resume after a signal or a partial
 * transfer. The checks on rights and identity work from paths and stat data, and the move without
 * replacement relies on the identity check to tell a mere change of case from a real collision. No
 * state is kept between calls.
 */
#include "disque/systeme.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace disque {

// Also accepts tailleEcriteFausse, the program's own code beside the errno values; a number
// without its own sentence is shown with the system's text.
QString raisonSysteme(int err) {
    switch (err) {
    case tailleEcriteFausse:
        return QStringLiteral("le fichier écrit n'a pas la bonne taille");
    case ENOENT:
        return QStringLiteral("le fichier ou son dossier n'existe pas");
    case ENOTDIR:
        return QStringLiteral("une partie du chemin n'est pas un dossier");
    case EISDIR:
        return QStringLiteral("c'est un dossier, pas un fichier");
    case EACCES:
    case EPERM:
        return QStringLiteral("l'accès est refusé");
    case EROFS:
        return QStringLiteral("le disque est en lecture seule");
    case ENOSPC:
        return QStringLiteral("le disque est plein");
    case EDQUOT:
        return QStringLiteral("le quota de place sur le disque est dépassé");
    case EFBIG:
        return QStringLiteral("le fichier est trop gros");
    case ENAMETOOLONG:
        return QStringLiteral("le nom du fichier est trop long");
    case EIO:
        return QStringLiteral("le disque a signalé une erreur de lecture ou d'écriture");
    default:
        return QStringLiteral("erreur système %1 (%2)")
            .arg(err)
            .arg(QString::fromLocal8Bit(std::strerror(err)));
    }
}

// One write() may take only part of the bytes: if 4 of 10 go out, the pointer moves by 4 and the
// loop sends the other 6.
int ecrireTout(int fd, const QByteArray& contenu) {
    const char* p = contenu.constData();
    qsizetype reste = contenu.size();
    while (reste > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(reste));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        p += n;
        reste -= n;
    }
    return 0;
}

int lireTout(int fd, QByteArray& contenu, qint64 max) {
    char tampon[65536];
    for (;;) {
        const ssize_t n = ::read(fd, tampon, sizeof tampon);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return 0;
        // The limit counts what `contenu` held on entry. On EFBIG the blocks already appended stay
        // there.
        if (contenu.size() + n > max)
            return EFBIG;
        contenu.append(tampon, n);
    }
}

std::optional<QByteArray> lirePetitFichier(const QByteArray& chemin, qsizetype max,
                                           struct stat* st) {
    // O_NOFOLLOW refuses a link as the last part of the path, and O_NONBLOCK keeps the opening of
    // a pipe from waiting for a writer.
    const int fd = ::open(chemin.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    if (st && ::fstat(fd, st) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    QByteArray contenu(max, Qt::Uninitialized);
    qsizetype lu = 0;
    while (lu < max) {
        const ssize_t n = ::read(fd, contenu.data() + lu, static_cast<size_t>(max - lu));
        if (n < 0 && errno == EINTR)
            continue;
        // End of file and a read error both stop here, and the bytes read so far are returned. A
        // longer file is cut at `max` without notice.
        if (n <= 0)
            break;
        lu += n;
    }
    ::close(fd);
    contenu.truncate(lu);
    return contenu;
}

// Where the file system cannot flush a folder, the rename stands as it is.
void synchroniserDossier(const QByteArray& dossier) {
    const int fd = ::open(dossier.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    (void)::fsync(fd);
    ::close(fd);
}

int fermerUneFois(int& fd) {
    if (fd < 0)
        return 0;
    const int r = ::close(fd);
    // Forgotten even when close() fails, so that a second call, from a destructor for instance,
    // cannot close a descriptor since reused.
    fd = -1;
    return r;
}

QByteArray dossierDe(const QByteArray& chemin) {
    const qsizetype barre = chemin.lastIndexOf('/');
    // "a/b" gives "a/", and a bare "b" gives "./", which can be opened as a folder.
    return barre < 0 ? QByteArray("./") : chemin.left(barre + 1);
}

namespace {

bool dansLeGroupe(gid_t groupe) {
    // Tested apart because the supplementary list need not contain the effective group.
    if (groupe == ::getegid())
        return true;
    const int n = ::getgroups(0, nullptr);
    if (n <= 0)
        return false;
    std::vector<gid_t> groupes(static_cast<size_t>(n));
    const int m = ::getgroups(n, groupes.data());
    return std::find(groupes.begin(), groupes.begin() + std::max(m, 0), groupe) !=
           groupes.begin() + std::max(m, 0);
}

} // namespace

bool ecriturePermise(const QByteArray& chemin, const struct stat& st, int& err) {
    err = EACCES;
    if (::geteuid() != 0) {
        if (::faccessat(AT_FDCWD, chemin.constData(), W_OK, AT_EACCESS) == 0)
            return true;
        err = errno;
        return false;
    }
    // Root passes access checks whatever the mode, so the mode bits decide here, from the first
    // class that matches: owner, group, then others. A 0644 file of another user and group gives
    // false, with `err` left at EACCES.
    if (st.st_uid == 0)
        return (st.st_mode & S_IWUSR) != 0;
    if (dansLeGroupe(st.st_gid))
        return (st.st_mode & S_IWGRP) != 0;
    return (st.st_mode & S_IWOTH) != 0;
}

// Requires names equal but for case as well as the same inode and device, so two differently named
// hard links do not count as one file.
bool memeFichier(const QByteArray& a, const QByteArray& b) {
    if (QString::compare(QFile::decodeName(a), QFile::decodeName(b), Qt::CaseInsensitive) != 0)
        return false;
    struct stat sa {};
    struct stat sb {};
    return ::lstat(a.constData(), &sa) == 0 && ::lstat(b.constData(), &sb) == 0 &&
           sa.st_ino == sb.st_ino && sa.st_dev == sb.st_dev;
}

int deplacerSansRemplacer(const QByteArray& de, const QByteArray& vers) {
    if (::renameat2(AT_FDCWD, de.constData(), AT_FDCWD, vers.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    int err = errno;
    // On a file system that ignores case, renaming "zoé" to "Zoé" finds itself as the target; a
    // plain rename is then allowed.
    if (err == EEXIST)
        return memeFichier(de, vers) && ::rename(de.constData(), vers.constData()) == 0 ? 0
                                                                                        : EEXIST;
    // Only errors meaning that the exclusive rename is unsupported lead to the next method.
    if (err != EINVAL && err != ENOSYS && err != ENOTSUP && err != EOPNOTSUPP)
        return err;
    // link() fails when the target exists, which gives the same refusal to replace; removing the
    // old name completes the move.
    if (::link(de.constData(), vers.constData()) == 0) {
        if (::unlink(de.constData()) == 0)
            return 0;
        // Kept before the new name is withdrawn, since that unlink() may change errno.
        err = errno;
        ::unlink(vers.constData());
        return err;
    }
    err = errno;
    if (err == EEXIST)
        return memeFichier(de, vers) && ::rename(de.constData(), vers.constData()) == 0 ? 0
                                                                                        : EEXIST;
    if (err != EPERM && err != ENOSYS && err != ENOTSUP && err != EOPNOTSUPP && err != EMLINK)
        return err;
    // Without hard links either, the target is looked up first; lstat() also sees a dangling link
    // as an existing entry.
    struct stat st {};
    if (::lstat(vers.constData(), &st) == 0)
        return EEXIST;
    return ::rename(de.constData(), vers.constData()) == 0 ? 0 : errno;
}

} // namespace disque
