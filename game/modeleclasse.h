// "Paramètres de la classe" as a table model, without widgets: one row per
// pupil of the class folder with the level stored in the record and the
// settings of the parameters file, and the change of one column for several
// pupils at once, each saved at once under that pupil's lock.
#pragma once

#include "players/parametres.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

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

    explicit ModeleClasse(QObject* parent = nullptr);

    // Reads the class folder again: every pupil of the roster.
    void charger();
    const EleveClasse& eleve(int ligne) const { return eleves_[ligne]; }

    // The values a settings column takes, as the table shows them.
    static QStringList valeurs(int colonne);
    // Sets value number `choix` of `valeurs(colonne)` for the pupils of `lignes`,
    // each saved at once. Returns what failed, one sentence per pupil.
    QStringList appliquer(const QList<int>& lignes, int colonne, int choix);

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
    QList<EleveClasse> eleves_;
};
