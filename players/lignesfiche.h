// The lines of the chosen pupil's record as the list of the welcome screen
// shows them: one list of texts and no object per line, so that a long
// history costs little memory, and a save adds its line without a refill.
#pragma once

#include <QAbstractListModel>
#include <QStringList>

namespace players {

class LignesFiche : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // Every line, line 1 first, without line feeds.
    const QStringList& lignes() const { return lignes_; }
    void remplacer(QStringList lignes);
    void vider() { remplacer({}); }
    // What a save leaves in a record already shown: its first two lines
    // rewritten and one line more at the end.
    void ajouter(const QString& ligne1, const QString& ligne2, const QString& nouvelle);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QStringList lignes_;
};

} // namespace players
