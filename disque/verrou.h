// The lock every copy of the game takes before writing a pupil's files or
// registering one: the system's lock on a file of the work folder, then a lock
// file beside it for the shares that do not pass the first one on.
#pragma once

#include "services/services.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <stdexcept>

namespace disque {

// A lock that could not be had; `raison()` is a French end of sentence.
class Refus : public std::runtime_error {
public:
    explicit Refus(const QString& raison);
    QString raison() const { return raison_; }

private:
    QString raison_;
};

// "une autre copie du jeu l'écrit en ce moment ; réessaie dans un instant"
QString messageOccupe();

// How long a save waits for another copy's lock.
inline constexpr int attenteVerrouMs = 8000;

// The lock named `chemin` (a file in a folder that exists), held for the life
// of the object: the system's lock on that file, then the lock file `chemin` +
// ".excl", both within one wait of `attenteMs`. Throws Refus when it cannot be
// had. The ages of lock files left by other copies are counted by `horloge`
// (the system's clock when none is given).
class Verrou {
public:
    explicit Verrou(const QByteArray& chemin, int attenteMs = attenteVerrouMs,
                    const Clock* horloge = nullptr);
    ~Verrou();
    Verrou(const Verrou&) = delete;
    Verrou& operator=(const Verrou&) = delete;
    // Whether the lock file under the lock's name is still this copy's: false
    // once another copy broke it, taking this one for stopped.
    bool tenu() const;

private:
    struct Tenu;
    std::unique_ptr<Tenu> tenu_;
};

} // namespace disque
