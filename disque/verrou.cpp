// The two locks of a pupil's files and how a lock left by a copy that stopped
// is broken.
#include "disque/verrou.h"

#include "disque/systeme.h"
#include "disque/temporaire.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QList>
#include <QRandomGenerator>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <ftw.h>
#include <limits>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace disque {

namespace {

// A record's lock file that names no owner yet is written within a moment of
// its creation: one this old was left by a copy that stopped in between.
constexpr qint64 jetonSansProprietaireS = 5;
// A save holds the lock file for a few milliseconds: one this old belongs to a
// copy that stopped (on another machine, or whose process number was reused).
constexpr qint64 jetonAbandonneS = 600;
// Two machines' clocks a little apart date a fresh lock file a little ahead;
// one dated further ahead was made on a machine whose clock is wrong.
constexpr qint64 avanceTolereeS = 60;

// Seconds since the epoch, by `horloge` or the system's clock.
qint64 secondes(const Clock* horloge) {
    return horloge ? horloge->currentSecs() : QDateTime::currentSecsSinceEpoch();
}

// Short, uneven waits between two tries of a lock: a copy waiting behind
// another's save gets its turn soon.
void patienter(int& pause) {
    const quint32 alea = QRandomGenerator::global()->generate() + quint32(::getpid());
    QThread::msleep(static_cast<unsigned long>(pause) + alea % quint32(pause + 1));
    pause = std::min(pause * 2, 16);
}

// The first of the record's two locks: a lock the system holds on a file of
// the work folder (fcntl, which network file systems pass on to the server).
// The system lets it go when the process ends in any way, so a copy that
// crashed never leaves it taken.
class VerrouSysteme {
public:
    VerrouSysteme(const QByteArray& chemin, const QDeadlineTimer& fin) : chemin_(chemin) {
        int pause = 1;
        for (;;) {
            fd_ = ::open(chemin_.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
            // On a share, creating a file another machine is removing at that moment may
            // fail as if the folder did not exist: the folder is there, try again.
            if (fd_ < 0 && errno == ENOENT && !fin.hasExpired()) {
                patienter(pause);
                continue;
            }
            if (fd_ < 0)
                throw Refus(QStringLiteral("le verrou « %1 » ne peut pas être créé : %2")
                                .arg(QFile::decodeName(chemin_), raisonSysteme(errno)));
            struct flock zone {};
            zone.l_type = F_WRLCK;
            zone.l_whence = SEEK_SET;
            int r = ::fcntl(fd_, F_OFD_SETLK, &zone);
            if (r != 0 && errno == EINVAL)
                r = ::fcntl(fd_, F_SETLK, &zone); // a system without per-file locks
            const int err = errno;
            if (r == 0) {
                // The copy that held it removes the file as it lets go: locked a file
                // no longer in the folder, start again with the one there now.
                struct stat tenu {
                }, present{};
                if (::fstat(fd_, &tenu) == 0 && ::stat(chemin_.constData(), &present) == 0 &&
                    tenu.st_ino == present.st_ino && tenu.st_dev == present.st_dev)
                    return;
                ::close(fd_);
                fd_ = -1;
                continue;
            }
            ::close(fd_);
            fd_ = -1;
            if (err != EAGAIN && err != EACCES && err != EINTR)
                throw Refus(QStringLiteral("le verrou « %1 » ne peut pas être pris : %2")
                                .arg(QFile::decodeName(chemin_), raisonSysteme(err)));
            if (fin.hasExpired())
                throw Refus(messageOccupe());
            patienter(pause);
        }
    }
    VerrouSysteme(const VerrouSysteme&) = delete;
    VerrouSysteme& operator=(const VerrouSysteme&) = delete;
    ~VerrouSysteme() {
        // Removed while still held, so that no copy takes a lock on a file about to go.
        ::unlink(chemin_.constData());
        ::close(fd_);
    }

private:
    QByteArray chemin_;
    int fd_ = -1;
};

// What a look at a lock file found: enough to tell it again from any other
// file that later takes its name.
struct JetonVu {
    bool existe = false;
    // Whether its contents could be read: not those of a link (never
    // followed), nor those of a file this user may not read, such as another
    // account's lock file on a share.
    bool lu = false;
    QByteArray contenu;
    struct stat st {};
};

// Up to 256 bytes of the entry at `chemin`, not following a link and not
// waiting on a pipe; only its status when it cannot be read; `existe` false
// when there is no such entry.
JetonVu observerJeton(const QByteArray& chemin) {
    JetonVu vu;
    if (std::optional<QByteArray> contenu = lirePetitFichier(chemin, 256, &vu.st)) {
        vu.existe = vu.lu = true;
        vu.contenu = std::move(*contenu);
    } else if (::lstat(chemin.constData(), &vu.st) == 0) {
        vu.existe = true;
    }
    return vu;
}

bool memeFichier(const JetonVu& a, const JetonVu& b) {
    return a.existe && b.existe && a.lu == b.lu && a.st.st_ino == b.st.st_ino &&
           a.st.st_dev == b.st.st_dev && a.st.st_mtim.tv_sec == b.st.st_mtim.tv_sec &&
           a.st.st_mtim.tv_nsec == b.st.st_mtim.tv_nsec && a.contenu == b.contenu;
}

// When this process first saw each lock file dated ahead of this machine's
// clock by more than avanceTolereeS: such a file's age is counted from then,
// as long as the same file (same entry on the disk, date and contents) stays
// under its name. One entry per lock's name, forgotten once its name holds a
// file dated right or this copy's own lock.
class PremieresVues {
public:
    qint64 depuis(const QByteArray& chemin, const JetonVu& vu, qint64 maintenant) {
        const std::lock_guard<std::mutex> garde(mutex_);
        for (Vue& v : vues_)
            if (v.chemin == chemin) {
                if (!memeFichier(v.vu, vu))
                    v = Vue{chemin, vu, maintenant};
                return v.quand;
            }
        // A bound for a process that meets many such names without ever taking them.
        if (vues_.size() >= 256)
            vues_.erase(vues_.begin());
        vues_.push_back(Vue{chemin, vu, maintenant});
        return maintenant;
    }
    void oublier(const QByteArray& chemin) {
        const std::lock_guard<std::mutex> garde(mutex_);
        std::erase_if(vues_, [&chemin](const Vue& v) { return v.chemin == chemin; });
    }

private:
    struct Vue {
        QByteArray chemin;
        JetonVu vu;
        qint64 quand;
    };
    std::mutex mutex_;
    std::vector<Vue> vues_;
};

PremieresVues& premieresVues() {
    static PremieresVues vues;
    return vues;
}

// Whether the copy that made the lock file `vu`, found under `chemin`, has
// stopped for sure: a process of this machine that no longer runs, a file
// that names no owner a while after its creation, or a file far older than
// any save lasts. Its age is counted from the later of its date on the disk
// and the date its owner wrote in it, so that a clock of another machine
// running late does not make a lock being held look old; a file dated well
// ahead of `maintenant` (a clock running ahead) is counted from when this
// process first saw it. A regular file whose contents cannot be read may
// name a live owner all the same: only its age tells. Anything else that
// cannot be read (a link, a folder, a pipe) names no owner.
bool jetonAbandonne(const QByteArray& chemin, const JetonVu& vu, qint64 maintenant) {
    qint64 date = vu.st.st_mtim.tv_sec;
    // <process> <machine> <date> <random>
    const QList<QByteArray> parties = vu.contenu.trimmed().split(' ');
    bool proprietaire = vu.lu && vu.contenu.endsWith('\n') && parties.size() == 4;
    qint64 pid = 0;
    if (proprietaire) {
        bool pidLu = false, dateLue = false;
        pid = parties[0].toLongLong(&pidLu);
        const qint64 ecrite = parties[2].toLongLong(&dateLue);
        proprietaire = pidLu && dateLue && pid > 0 && pid <= std::numeric_limits<pid_t>::max();
        if (proprietaire)
            date = std::max(date, ecrite);
    }
    if (date > maintenant + avanceTolereeS)
        date = premieresVues().depuis(chemin, vu, maintenant);
    else
        premieresVues().oublier(chemin);
    const qint64 age = maintenant - date;
    if (age > jetonAbandonneS)
        return true;
    if (!vu.lu && S_ISREG(vu.st.st_mode))
        return false;
    if (!proprietaire)
        return age > jetonSansProprietaireS;
    return processusArrete(QFile::decodeName(parties[1]), pid);
}

// The second of the record's two locks, for the shares that do not pass fcntl
// locks on between machines (some FUSE shares grant them to every machine at
// once), where creating a file that must not exist yet (O_CREAT | O_EXCL) is
// still done by the server, once. The file names its owner: this process, this
// machine, the date and a random number that no later lock file repeats.
//
// A copy that stops while holding it leaves the file behind; a copy that finds
// it abandoned (see jetonAbandonne) breaks it, and the break must neither
// wedge the saves nor let two copies in:
// - The abandoned file is renamed to a name of this process alone (a temporary
//   of the work folder, which the start-up clears if this copy stops there),
//   never removed by its name: of two copies breaking the same file, only one
//   rename can take it.
// - But the second copy may rename a lock file the first one made in the
//   meantime (it judged the name before the first copy broke and took it).
//   Each breaker therefore checks that what it moved is the very file it
//   judged abandoned (same file on the disk, same date, same contents with
//   their random number). If it is not, it gives it back under the lock's name
//   with link(), which never replaces a file: the owner holds its lock again.
// - Should a third copy have taken the name in that instant, or the share have
//   no links, the owner is no longer there: before replacing the record every
//   saver checks that the lock file under the name is still its own, and gives
//   up its save (the series stays pending, the pupil is told) otherwise.
// A saver never removes a lock file that is not its own, so an abandoned file
// is the only kind ever broken, and a break never blocks: it is a rename.
// Whatever else is found under the lock's name (a link, a folder, a file this
// user may not read) is taken for a lock held by someone: waited for, then
// moved aside the same way once judged abandoned, never followed.
// What is left rests on timing: a copy of another machine frozen for ten
// minutes in the middle of a save is taken for stopped, and a lock moved away
// by a second breaker in the instant between its owner's last check and the
// rename of the record is not seen. Exclusive creation alone cannot close
// these; the fcntl lock, where the share passes it on, does.
class JetonExclusif {
public:
    JetonExclusif(const QByteArray& chemin, const QDeadlineTimer& fin, const Clock* horloge)
        : chemin_(chemin) {
        contenu_ = QByteArray::number(::getpid()) + ' ' + QFile::encodeName(nomMachine()) + ' ' +
                   QByteArray::number(secondes(horloge)) + ' ' +
                   QByteArray::number(QRandomGenerator::global()->generate64(), 16) + '\n';
        int pause = 1;
        for (;;) {
            const int fd =
                ::open(chemin_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) {
                premieresVues().oublier(chemin_);
                const int err = ecrireTout(fd, contenu_);
                ::close(fd);
                if (err == 0)
                    return;
                ::unlink(chemin_.constData());
                throw Refus(QStringLiteral("le verrou « %1 » ne peut pas être écrit : %2")
                                .arg(QFile::decodeName(chemin_), raisonSysteme(err)));
            }
            int err = errno;
            // Some shares (sshfs) answer a refusal, not EEXIST, when the file was
            // created by another machine since the system last looked.
            struct stat present {};
            if ((err == EACCES || err == EPERM) && ::lstat(chemin_.constData(), &present) == 0)
                err = EEXIST;
            // ENOENT: as for the system's lock, a share's answer while another machine
            // removes the file.
            if (err != EEXIST && err != EINTR && (err != ENOENT || fin.hasExpired()))
                throw Refus(QStringLiteral("le verrou « %1 » ne peut pas être créé : %2")
                                .arg(QFile::decodeName(chemin_), raisonSysteme(err)));
            // Broken: try again at once. Gone meanwhile: again after the pause, so that
            // a share that says "exists" to one call and "no file" to the next cannot
            // keep this loop turning without a rest nor an end.
            if (err == EEXIST) {
                const JetonVu vu = observerJeton(chemin_);
                if (vu.existe && jetonAbandonne(chemin_, vu, secondes(horloge)) && casser(vu))
                    continue;
            }
            if (fin.hasExpired())
                throw Refus(messageOccupe());
            patienter(pause);
        }
    }
    JetonExclusif(const JetonExclusif&) = delete;
    JetonExclusif& operator=(const JetonExclusif&) = delete;
    ~JetonExclusif() {
        if (tenu())
            ::unlink(chemin_.constData());
    }

    // Whether the file under the lock's name is still the one this copy made.
    bool tenu() const {
        const JetonVu vu = observerJeton(chemin_);
        return vu.existe && vu.contenu == contenu_;
    }

private:
    // Moves the abandoned lock file `vu` out of the way and removes it; true
    // when it was moved.
    bool casser(const JetonVu& vu) const {
        const QByteArray mis_de_cote = nomTemporaire(dossierDe(chemin_) + prefixeDuProcessus());
        if (::rename(chemin_.constData(), mis_de_cote.constData()) != 0)
            return false;
        const JetonVu deplace = observerJeton(mis_de_cote);
        if (!memeFichier(deplace, vu)) {
            // Another copy broke it first and holds the lock now: give it back.
            (void)::link(mis_de_cote.constData(), chemin_.constData());
        }
        if (deplace.existe && S_ISDIR(deplace.st.st_mode))
            effacerDossier(mis_de_cote); // never a copy's lock file, which is a file
        else
            ::unlink(mis_de_cote.constData());
        return true;
    }

    // Removes the folder `chemin` and everything in it, following no link and
    // staying on its file system.
    static void effacerDossier(const QByteArray& chemin) {
        (void)::nftw(
            chemin.constData(),
            [](const char* entree, const struct stat*, int, struct FTW*) {
                (void)::remove(entree);
                return 0;
            },
            16, FTW_DEPTH | FTW_PHYS | FTW_MOUNT);
    }

    QByteArray chemin_;
    QByteArray contenu_;
};

} // namespace

Refus::Refus(const QString& raison) : std::runtime_error(raison.toStdString()), raison_(raison) {}

QString messageOccupe() {
    return QStringLiteral("une autre copie du jeu l'écrit en ce moment ; réessaie dans un instant");
}

// Both within one wait; the lock file is let go first.
struct Verrou::Tenu {
    Tenu(const QByteArray& chemin, int attenteMs, const Clock* horloge)
        : fin(attenteMs), systeme(chemin, fin), jeton(chemin + ".excl", fin, horloge) {}
    QDeadlineTimer fin;
    VerrouSysteme systeme;
    JetonExclusif jeton;
};

Verrou::Verrou(const QByteArray& chemin, int attenteMs, const Clock* horloge)
    : tenu_(std::make_unique<Tenu>(chemin, attenteMs, horloge)) {}

Verrou::~Verrou() = default;

bool Verrou::tenu() const {
    return tenu_->jeton.tenu();
}

} // namespace disque
