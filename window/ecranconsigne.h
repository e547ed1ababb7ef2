// The instruction at the start of a level, shown big over the play area with
// the exercise's picture: beads to move, or a number to write.
#pragma once

#include "window/ecrangrand.h"

#include <QPixmap>

class EcranConsigne : public EcranGrand {
    Q_OBJECT
public:
    // `boule` is the bead's picture, drawn in the placing exercise's picture.
    EcranConsigne(QWidget* parent, QPixmap boule);

    // Shows `texte`; `ecrire` chooses the writing exercise's picture.
    void afficher(const QString& texte, bool ecrire);
    QString texte() const;
    bool imageEcrire() const { return ecrire_; }
    QLabel* mots() const { return mots_; }

protected:
    void dessinerImage(QPainter& p, const QRect& place) override;
    QRect placeImage() const override { return QRect(200, 40, 500, 230); }

private:
    QLabel* mots_;
    QPixmap boule_;
    bool ecrire_ = false;
};
