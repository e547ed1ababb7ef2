// The pupils' pictures in the window: each picture as an icon sharp at every
// scale of the play area, the roster's model that shows it beside each name,
// the class table's column of names with their pictures, and the grid the
// teacher picks a pupil's picture from. The pictures and their names are
// players/imageseleves.h; the files are `:/eleves/<clé>.png` with their @2x
// and @3x versions, drawn by the resources' generator.
#pragma once

#include <QDialog>
#include <QIcon>
#include <QStringListModel>
#include <QStyledItemDelegate>

class QListWidget;

namespace imageseleves {

// The picture's file in the resources, at 1x; nothing for an unknown key.
QString fichier(const QString& cle);
// The picture as an icon drawn from the version that fits the scale it is
// painted at (the play area's as well as the screen's); a null icon for an
// unknown key or none.
QIcon icone(const QString& cle);
// Its French name, or nothing.
QString nom(const QString& cle);

} // namespace imageseleves

// The roster: the pupils' names, each with her picture beside it.
class ModeleListeEleves : public QStringListModel {
    Q_OBJECT
public:
    using QStringListModel::QStringListModel;
    // The names and, in their order, the pictures' keys (empty: none).
    void remplir(const QStringList& noms, const QStringList& images);
    // The key of the picture of row `ligne`; empty: none.
    QString image(int ligne) const { return images_.value(ligne); }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QStringList images_;
};

// Draws, beside each name of a column, the picture the model gives in `role`.
class DelegueImage : public QStyledItemDelegate {
    Q_OBJECT
public:
    DelegueImage(int role, QObject* parent) : QStyledItemDelegate(parent), role_(role) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    int role_;
};

// "Image de …": every picture in a grid with its name; a click and "OK" (or a
// double click) chooses one.
class ChoixImage : public QDialog {
    Q_OBJECT
public:
    // `actuelle`: the pupil's picture now, selected at the start.
    ChoixImage(const QString& eleve, const QString& actuelle, QWidget* parent = nullptr);
    // The key of the picture selected; nothing when none is.
    QString choisie() const;
    QListWidget* grille() const { return grille_; }

private:
    QListWidget* grille_;
};
