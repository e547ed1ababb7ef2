// "Paramètres de la classe" as a table model, without widgets: one row per
// pupil of the class folder with the level stored in the record and the
// settings of the parameters file, the change of one column for several
// pupils at once, each saved at once under that pupil's lock, and the
// teacher's operations on pupils (rename, archive, restore, import; the
// import as a task for a thread of its own). It reaches the class folder
// only through players::DepotClasse.
#pragma once

#include "players/depotclasse.h"
#include "players/parametres.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <optional>

namespace game {

struct EleveClasse {
    QString nom;
    std::optional<int> niveau; // none: the record cannot be read
    players::Reglages reglages;
    QStringList incompris; // the parameters file's lines not understood
};

// A class list's import, for a thread other than the window's: the file read
// with the class's pupils (what the teacher sees before anything is written),
// then its names registered through the class folder, how far it got told as
// it goes, and a stop asked from any thread honoured between two groups of
// names (those registered stay). The pupils it registered are kept as the
// class's last import, for "Annuler cette importation". Its signals come from
// the thread running it.
class ImportClasse : public QObject {
    Q_OBJECT
public:
    ImportClasse(players::DepotClasse& depot, const QString& chemin);

    // The file read, and the class's pupils with it; on the calling thread.
    void lire();
    // The list read in another column (counted from 0), for a list without
    // titles; the names to register worked out again. No disk.
    void choisirColonne(int colonne);
    // The whole import, on the calling thread: the file read first unless
    // lire() did, then each name of aInscrire() registered.
    void executer();
    // Thread-safe.
    void annuler() { annule_.store(true); }

    // What lire() and executer() found, once they have returned.
    const QString& chemin() const { return chemin_; }
    const players::ListeClasse& liste() const { return liste_; }
    // The names registered, one for each of liste().noms: pupils of one first
    // name told apart by their surnames (players/homonymes.h).
    const QStringList& aInscrire() const { return aInscrire_; }
    const QList<players::EleveImporte>& eleves() const { return eleves_; }
    // Why the import stopped short of a report (an error no name accounts for).
    const QString& erreur() const { return erreur_; }
    // Once read, why nothing can be registered from the file named `fichier`:
    // an error, the list refused, or no name in it; empty otherwise.
    QString refus(const QString& fichier) const;
    // The final box's text (players::rapportImport, with the names as registered).
    QString rapport(const QString& fichier) const;

signals:
    // The file read: how many names it gives (none when it was refused).
    void listeLue(int noms);
    void avance(int faits, int total);

private:
    // Each pupil registered gets a picture of her own, as far as they go.
    void donnerImages();

    players::DepotClasse& depot_;
    const QString chemin_;
    std::atomic<bool> annule_{false};
    bool lue_ = false;
    players::ListeClasse liste_;
    QStringList classe_;     // the class's pupils when the list was read
    QStringList precedents_; // those the last import registered, when it was read
    QStringList aInscrire_;
    QList<players::EleveImporte> eleves_;
    QString erreur_;
    QString avertissement_; // the import done, but it could not be kept for its undoing
};

class ModeleClasse : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Colonne { Eleve, Niveau, Duree, Seuil, Commandes, Majuscules, Revision, NbColonnes };
    // The key of the pupil's picture (players/imageseleves.h), in the column Eleve; empty: none.
    static constexpr int RoleImage = Qt::UserRole + 1;

    explicit ModeleClasse(players::DepotClasse& depot, QObject* parent = nullptr);

    // Reads the class folder again: every pupil of the roster.
    void charger();
    const EleveClasse& eleve(int ligne) const { return eleves_[ligne]; }

    // The values a settings column takes, as the table shows them.
    static QStringList valeurs(int colonne);
    // Sets value number `choix` of `valeurs(colonne)` for the pupils of `lignes`,
    // each saved at once. Returns what failed, one sentence per pupil.
    QStringList appliquer(const QList<int>& lignes, int colonne, int choix);

    // The picture of the pupil of `ligne` (a key of players/imageseleves.h),
    // saved at once. Returns what failed, or nothing.
    QString changerImage(int ligne, const QString& image);

    // The teacher's operations, as players/gestion.h describes them; each
    // throws FicheError. The table is not read again: the caller says when.
    players::NomExamine renommer(const QString& ancien, const QString& saisie) {
        return depot_.renommer(ancien, saisie);
    }
    void archiver(const QString& nom) { depot_.archiver(nom); }
    QStringList archives() { return depot_.archives(); }
    players::NomExamine restaurer(const QString& nom) { return depot_.restaurer(nom); }
    // Pupils' data: the erase's confirmation and the erase, the journals'
    // keeping time, an archive's day (players/depotclasse.h).
    QString questionEffacement(const players::Emplacement& eleve) {
        return depot_.questionEffacement(eleve);
    }
    QStringList effacer(const players::Emplacement& eleve) { return depot_.effacer(eleve); }
    int conservationJournal() { return depot_.conservationJournal(); }
    void fixerConservationJournal(int mois) { depot_.fixerConservationJournal(mois); }
    std::optional<QDate> dateArchive(const QString& nom) { return depot_.dateArchive(nom); }
    players::DonneesEleve donnees(const players::Emplacement& eleve) {
        return depot_.donnees(eleve);
    }
    QStringList exporter(const players::Emplacement& eleve, const QString& dossier,
                         const QList<std::pair<QString, QByteArray>>& autres) {
        return depot_.exporter(eleve, dossier, autres);
    }
    // The import of the class list at `chemin`, to be run (ImportClasse::executer).
    std::unique_ptr<ImportClasse> importation(const QString& chemin) {
        return std::make_unique<ImportClasse>(depot_, chemin);
    }
    // The pupils the class's last import registered (none: nothing to undo).
    QStringList derniereImportation() { return depot_.derniereImportation(); }
    players::DepotClasse& depot() { return depot_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

signals:
    // A pupil's record or parameters file was written.
    void modifie(const QString& nom);

private:
    QString texte(const EleveClasse& e, int colonne) const;
    players::DepotClasse& depot_;
    QList<EleveClasse> eleves_;
};

} // namespace game
