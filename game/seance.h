// The flow of a pupil's session, without the window: who plays, her record,
// settings and journal read from the class, registering, each answer judged
// and written to her journal, a series saved when it is left, the level
// commands, and a pupil followed when she was renamed or archived meanwhile.
// It holds the game (game::Partie) and the lines of the chosen pupil's record;
// it reaches the class folder only through players::DepotClasse. The window
// asks it and draws what it says; it never writes a file itself.
//
// The writes that take a pupil's lock (each answer's journal line, a series'
// save) go to the disk worker, in order, so that a lock held by another copy
// never stops the window: the pupil keeps playing, and what follows a save
// (a new level, the end of the program) waits for its result.
#pragma once

#include "game/partie.h"
#include "players/depotclasse.h"
#include "players/lignesfiche.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace game {

// The class's roster as the welcome screen lists it.
struct Roster {
    QStringList noms;
    QStringList images; // each pupil's picture, in the order of `noms`; empty: none
    QString refus;      // why the folder's clean-up was refused, to be told once
};

// The picture of each pupil named, from her parameters file; empty: none.
QStringList imagesDeClasse(players::DepotClasse& depot, const QStringList& noms);

// Where the chosen pupil is once the class was read again.
enum class Suivi {
    Ici,      // where she was, or nobody chosen
    Renommee, // chosen again under her new name
    Archivee, // nobody chosen any more
};

// What a save changed in what the window shows.
enum class ApresSauvegarde {
    Rien,         // another pupil's record was written, or nothing was
    LigneAjoutee, // the record shown got the series' line (as read back: its top)
    FicheRelue,   // the record shown was read again whole
    EleveSuivie,  // she was renamed since: the roster read again, she under her new name
};

// How a save ended: what it changed, or why it failed (the series then waits
// to be written, as players::Serie says).
struct FinSauvegarde {
    bool reussie = true;
    ApresSauvegarde apres = ApresSauvegarde::Rien;
    QString erreur;
};
using ApresEcriture = std::function<void(const FinSauvegarde&)>;

class Seance : public QObject {
    Q_OBJECT
public:
    Seance(players::DepotClasse& depot, DiskWorker& ouvrier, RandomSource& random,
           const Clock& clock, QObject* parent = nullptr);
    // Waits for the writes still on their way: the depot may go next.
    ~Seance() override;

    Partie& partie() { return partie_; }
    const Partie& partie() const { return partie_; }
    const EtatPartie& etat() const { return partie_.etat(); }
    // The chosen pupil's record lines, line 1 first, as a model for a list.
    players::LignesFiche* lignes() const { return lignes_; }

    // ---- The class ----
    // The folders made, a stopped save's leftovers removed, the names read.
    Roster ouvrirClasse();
    // Why pupils cannot be registered or saved in this class; nothing when all is well.
    QString problemeDossier() { return depot_.probleme(); }
    // The full path of the pupils' folder.
    QString emplacementDossier() { return depot_.emplacement(); }
    // The roster no longer lists the class as it is (a pupil moved or registered
    // elsewhere); `relireClasse` clears it.
    bool listePerimee() const { return listePerimee_; }
    void classeChangee() { listePerimee_ = true; }
    // The roster read again and the chosen pupil followed to where she is now.
    Roster relireClasse(Suivi* suivi);

    // ---- The pupil ----
    // `nom` plays from now on, with her settings; true when her record was read.
    bool choisir(const QString& nom);
    // Nobody chosen, as at start-up.
    void oublier();
    // The chosen pupil's settings (and the numbers she has to revise) read again.
    void lireReglages();
    // A record of that name exists.
    bool ficheExiste(const QString& nom) { return depot_.ficheExiste(nom); }
    // "Jouer" may start: her record was read and is still there.
    bool peutJouer();
    // "Inscrire": the name typed registered with the picture her class has the
    // fewest times (players::imageLibre), and chosen; or the refusal.
    players::NomExamine inscrire(const QString& saisie);

    // ---- A series ----
    // The start picture: a series concluded earlier whose save failed gets a
    // last try (`fait` is told when it fails again; the window then starts the
    // series all the same by `commencer`).
    void reprendreSauvegarde(const ApresEcriture& fait);
    // The series starts with the settings as they are now on disk.
    void commencer();
    // Judges the answer and has it written to the journal; a journal that
    // cannot be written is told once per series (`probleme`) and stops nothing.
    Verdict repondre(const QString& saisie);

    // ---- Saving ----
    // Has what leaving the series by `chemin` decides written in the record of
    // the pupil who played it, wherever she is now; `fait` runs once that is
    // over (at once when nothing is to be written and no save is on its way).
    // A save asked while another is on its way is decided after it.
    void enregistrer(players::Chemin chemin, const ApresEcriture& fait);
    // Runs `ensuite` once every save asked so far is over (at once when none is
    // on its way): what depends on a series' result (the next series' level)
    // waits for it.
    void quandEcrit(const std::function<void()>& ensuite);
    bool ecritureEnCours() const { return sauvegardesEnCours_ > 0; }
    // "Niveau précédent" or "Niveau suivant", when the game allows it now.
    bool peutChangerNiveau(players::Chemin commande) const {
        return partie_.peutChangerNiveau(commande);
    }

signals:
    // Something to tell the teacher or the pupil that stops nothing.
    void probleme(const QString& texte);

private:
    players::DepotClasse& depot_;
    DiskWorker& ouvrier_;
    const Clock& clock_;
    qint64 debutSerieMs_ = 0; // when the series in progress started
    Partie partie_;
    players::LignesFiche* const lignes_;
    std::optional<size_t> empreinteLue_; // of the record in lignes_
    int serie_ = 0;                      // series started so far
    int journalEnPanne_ = -1;            // the last series told its journal failed
    int sauvegardesEnCours_ = 0;         // asked, and their `fait` not run yet
    bool listePerimee_ = false;

    void noterAuJournal();
    // The picture a new pupil gets, once registered; none when her parameters
    // file cannot be written again (she stays registered).
    void donnerImage(const QString& nom);
    // Writes `ecrire` to the chosen pupil's journal on the disk worker; a
    // failure is told once per series.
    void posterAuJournal(std::function<void(players::DepotClasse&, const QString&)> ecrire);
    // The series' start mark, or its end mark when it ran to its end.
    void marquerSerie(bool fin);
    // Where the chosen pupil's files are now.
    players::Emplacement ici();
    // The line just saved added to the lines shown, when they are the record
    // as it was before the save; false when it must be read again.
    bool ajouterALaLecture(const players::ResultatAjoute& ajout, const QString& ligne);
    Suivi suivre();
    struct Ecrit;
    FinSauvegarde apresEcriture(players::Chemin chemin, const players::Ecriture& ecriture,
                                const Ecrit& ecrit);
};

} // namespace game
