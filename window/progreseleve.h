// What the welcome screen shows of the chosen pupil's record, in a child's
// terms: the level reached, then one row per series, the latest first, with
// its date in words, its level, its points and a star when it passed. The
// record's lines themselves stay as they are (players::LignesFiche).
#pragma once

#include "exercises/niveaux.h"

#include <QAbstractListModel>
#include <QDate>
#include <QPixmap>
#include <QStringList>

namespace players {
class LignesFiche;
}

class ProgresEleve : public QAbstractListModel {
    Q_OBJECT
public:
    // Follows `lignes` as it changes.
    explicit ProgresEleve(const players::LignesFiche* lignes, QObject* parent = nullptr);

    // The date as a child reads it: "mardi 15 décembre", "lundi 1er mars" (a
    // school year never holds the same day twice).
    static QString dateEnMots(const QDate& date);

    // The pupil's own pass mark, which the stars follow.
    void seuil(int points);

    // Set on every row of a series that passed.
    static constexpr int RoleReussie = Qt::UserRole + 1;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    struct Ligne {
        QString texte;
        bool reussie = false;
    };
    void relire();

    const players::LignesFiche* lignes_;
    int seuil_ = exercises::pointsPourPasser;
    QList<Ligne> rangs_;
    QPixmap etoilePleine_;
    QPixmap etoileVide_;
};
