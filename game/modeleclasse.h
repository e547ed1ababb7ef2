// "Paramètres de la classe" as a table model, without widgets: one row per
// pupil of the class folder with the level stored in the record and the
// settings of the parameters file, the change of one column for several
// pupils at once, each saved at once under that pupil's lock, and the
// teacher's operations on pupils (rename, archive, restore, import). It
// reaches the class folder only through players::DepotClasse.
#pragma once

#include "players/depotclasse.h"
#include "players/parametres.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace game {

struct EleveClasse {
    QString nom;
    std::optional<int> niveau; // none: the record cannot be read
    players::Reglages reglages;
    QStringList incompris; // the parameters file's lines not understood
};

class ModeleClasse : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Colonne { Eleve, Niveau, Duree, Seuil, Commandes, Majuscules, Revision, NbColonnes };

    explicit ModeleClasse(players::DepotClasse& depot, QObject* parent = nullptr);

    // Reads the class folder again: every pupil of the roster.
    void charger();
    const EleveClasse& eleve(int ligne) const { return eleves_[ligne]; }

    // The values a settings column takes, as the table shows them.
    static QStringList valeurs(int colonne);
    // Sets value number `choix` of `valeurs(colonne)` for the pupils of `lignes`,
    // each saved at once. Returns what failed, one sentence per pupil.
    QStringList appliquer(const QList<int>& lignes, int colonne, int choix);

    // The teacher's operations, as players/gestion.h describes them; each
    // throws FicheError. The table is not read again: the caller says when.
    players::NomExamine renommer(const QString& ancien, const QString& saisie) {
        return depot_.renommer(ancien, saisie);
    }
    void archiver(const QString& nom) { depot_.archiver(nom); }
    QStringList archives() { return depot_.archives(); }
    players::NomExamine restaurer(const QString& nom) { return depot_.restaurer(nom); }
    players::ListeClasse lireListe(const QString& chemin) { return depot_.lireListe(chemin); }
    QList<players::EleveImporte> importer(const QStringList& noms) { return depot_.importer(noms); }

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
