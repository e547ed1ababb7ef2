// How the records' operations reach the disk: a pupil's file read whole and
// bounded, the place a save writes (a link followed only inside the students
// folder), the atomic replace through the work folder, and the lock of a
// pupil's files with the search for where her files are now. For players/
// only; the operations themselves are in players/stockage.h.
#pragma once

#include "players/deplacement.h"
#include "players/fiche.h"
#include "players/renvoi.h"

#include "disque/verrou.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <sys/stat.h>

namespace players {

// The error to throw for a reason (a French end of sentence): for a file
// read, and for a file written, saying whether its content stayed intact.
using EchecLecture = std::function<FicheError(const QString& pourquoi)>;
using EchecEcriture = std::function<FicheError(const QString& pourquoi, bool intact)>;

// `chemin` as the system takes it; throws FicheError naming `nom` for a NUL in it.
QByteArray cheminNatif(const QString& chemin, const QString& nom);
// Reads a whole file, never waiting on a pipe nor past tailleFicheMax;
// `echec` turns a reason into the error to throw.
QByteArray lireOctets(const QByteArray& natif, const QString& nom, const QString& chemin,
                      const EchecLecture& echec);
// Where reading the file at `chemin` (`natif`) goes: the file itself, or for a
// link its target, followed only into the students folder, as a save is: a
// link to any other file would put that file's lines in front of the class.
// None for a dangling link.
std::optional<QByteArray> fichierALire(const QString& chemin, const QByteArray& natif,
                                       const EchecLecture& echec);

// Where a save of `chemin` writes: the file itself, or the target of a link
// that stays inside the students folder.
struct Cible {
    QByteArray chemin;
    bool existe = false;
    struct stat st {};
};

// Whether `reel`, a path with its links resolved, lies below the students folder.
bool sousDossierEleves(const QString& reel);
// Where a folder of the game leads when links take it out of the students
// folder (the folder itself or one of its parents being a link); empty when
// it stays inside or does not exist.
QString dossierHorsClasse(const QString& dossier);
// The place a save of `chemin` writes, checked: a link out of the students
// folder, a folder that leads out of it, a folder in the file's place and a
// file the user may not write are refused with `echec`.
Cible resoudre(const QString& chemin, const QString& nom, const EchecEcriture& echec);
// The folder of the files being written, made on first use; it must be a real
// folder, not a link that would send them elsewhere.
QByteArray preparerDossierTravail();
// Writes `contenu` over `cible` without ever leaving it half written: a file in
// the work folder, flushed, then renamed over it; then the folder is flushed.
// `avantMiseEnPlace` runs just before the rename (a lock's last check).
void remplacer(const Cible& cible, const QByteArray& contenu, const EchecEcriture& echec,
               const std::function<void()>& avantMiseEnPlace = {});
// Writes `contenu` to `chemin`, a file of the work folder (a mark), the same
// way, never through a link: a link in its place is replaced, never followed.
void ecrireDansTravail(const QString& chemin, const QByteArray& contenu, const QString& nom);
// The message of a save that did not happen.
EchecEcriture echecEcriture(const QString& chemin, const QString& nom);

// The lock of one pupil's record, shared by every copy of the game on the
// folder (disque/verrou.h), its failures worded as a save's.
class Verrou {
public:
    Verrou(const QString& nomVerrou, const QString& chemin, const QString& nom,
           int attenteMs = disque::attenteVerrouMs)
        : echec_(echecEcriture(chemin, nom)), verrou_(prendre(nomVerrou, attenteMs)) {}

    // Throws unless this copy still holds the lock: called before the record
    // is replaced, so that a copy whose lock was broken writes nothing.
    void verifier() const {
        if (!verrou_.tenu())
            throw echec_(disque::messageOccupe(), true);
    }

private:
    disque::Verrou prendre(const QString& nomVerrou, int attenteMs) const;

    EchecEcriture echec_;
    disque::Verrou verrou_;
};

QString nomVerrou(const QString& nom); // nom + ".verrou"

// Runs `action(ici, verrou)` under the lock of `nom`'s files where they are
// now. Under each lock the record is looked for; missing, the mark of that
// name says where it went, and that place's lock is taken next, the first
// one let go (a save never holds two, so it cannot wait on a rename that
// waits on it). A mark is followed only where there is no record: a mark
// left over beside a record changes nothing. A chain that ends without record
// means a move under way since the mark was read: the search starts again
// from the name, and at the last try writes where the chain ends, never at
// the old name. An archived pupil shares her lock with the class's name.
// A mark that holds a plan is a move a copy left unfinished: it is finished
// first, under the locks every mover takes (this one let go), and the search
// starts again. A mark that leads to a name registration would refuse stops
// the save, which throws FicheError saying why.
template <class Action> decltype(auto) chezEleve(const QString& nom, const Action& action) {
    constexpr qsizetype sautsMax = 16;
    constexpr int essais = 3;
    int reprises = 0;
    for (int essai = 1;; ++essai) {
        Emplacement ici{nom, false};
        QList<Emplacement> vus{ici};
        QString aTerminer;
        for (;;) {
            const QString fiche = cheminFiche(ici);
            const Verrou verrou(nomVerrou(ici.nom), fiche, ici.nom);
            struct stat st {};
            const bool existe = ::lstat(cheminNatif(fiche, ici.nom).constData(), &st) == 0;
            const std::optional<Renvoi> marque = lireMarque(ici.nom);
            if (marque && marque->depuis && reprises < essais) {
                aTerminer = ici.nom;
                break;
            }
            std::optional<Emplacement> suite;
            if (!existe && !ici.archive && marque) {
                suite = marque->vers;
                if (const QString refus = refusDestination(*suite); !refus.isEmpty())
                    throw echecEcriture(fiche, ici.nom)(
                        QStringLiteral("le renvoi « %1 » mène à « %2 », un prénom que "
                                       "l'inscription refuserait (%3)")
                            .arg(cheminRenvoi(ici.nom), cite(texteEmplacement(*suite)), refus),
                        false);
            }
            const bool bout = !suite || vus.contains(*suite) || vus.size() > sautsMax;
            if (existe || (bout && (vus.size() == 1 || essai == essais)))
                return action(ici, verrou);
            if (bout)
                break;
            vus.append(*suite);
            ici = *suite;
        }
        if (!aTerminer.isEmpty()) {
            // Not a try of the search: once finished, the move is looked at no more.
            ++reprises;
            --essai;
            try {
                terminerDeplacement(aTerminer, Attente::Oui);
            } catch (const FicheError&) {
                // Undone, the move leaves her where she was: the save goes on.
                const std::optional<Renvoi> reste = lireMarque(aTerminer);
                if (reste && reste->depuis)
                    throw;
            }
        }
    }
}

} // namespace players
