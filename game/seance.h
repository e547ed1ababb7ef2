// The flow of a pupil's session, without the window: who plays, her record,
// settings and journal read from the class, registering, each answer judged
// and written to her journal, a series saved when it is left, the level
// commands, and a pupil followed when she was renamed or archived meanwhile.
// It holds the game (game::Partie) and the lines of the chosen pupil's record;
// it reaches the class folder only through players::DepotClasse. The window
// asks it and draws what it says; it never writes a file itself.
#pragma once

#include "game/partie.h"
#include "players/depotclasse.h"
#include "players/lignesfiche.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace game {

// The class's roster as the welcome screen lists it.
struct Roster {
    QStringList noms;
    QString refus; // why the folder's clean-up was refused, to be told once
};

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

class Seance : public QObject {
    Q_OBJECT
public:
    Seance(players::DepotClasse& depot, RandomSource& random, const Clock& clock,
           QObject* parent = nullptr);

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
    // "Inscrire": the name typed registered and chosen, or the refusal.
    players::NomExamine inscrire(const QString& saisie);

    // ---- A series ----
    // The start picture: a series concluded earlier whose save failed gets a
    // last try (FicheError when it fails again, the series started all the
    // same by `commencer`).
    ApresSauvegarde reprendreSauvegarde();
    // The series starts with the settings as they are now on disk.
    void commencer();
    // Judges the answer and writes it to the journal; a journal that cannot be
    // written is told once per series (`probleme`) and stops nothing.
    Verdict repondre(const QString& saisie);

    // ---- Saving ----
    // Writes what leaving the series by `chemin` decides, in the record of the
    // pupil who played it, wherever she is now. Throws FicheError when the
    // write fails (the series then waits to be written, as players::Serie says).
    ApresSauvegarde enregistrer(players::Chemin chemin);
    // "Niveau précédent" or "Niveau suivant", when the game allows it now.
    bool peutChangerNiveau(players::Chemin commande) const {
        return partie_.peutChangerNiveau(commande);
    }

signals:
    // Something to tell the teacher or the pupil that stops nothing.
    void probleme(const QString& texte);

private:
    players::DepotClasse& depot_;
    Partie partie_;
    players::LignesFiche* const lignes_;
    std::optional<size_t> empreinteLue_; // of the record in lignes_
    bool journalEnPanne_ = false;        // told for this series already
    bool listePerimee_ = false;

    void noterAuJournal();
    // Where the chosen pupil's files are now.
    players::Emplacement ici();
    // The line just saved added to the lines shown, when they are the record
    // as it was before the save; false when it must be read again.
    bool ajouterALaLecture(const players::ResultatAjoute& ajout, const QString& ligne);
    Suivi suivre();
};

} // namespace game
