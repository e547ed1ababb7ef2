// The end of a series, shown big over the play area: the score as a big
// number, a gauge filled up to it with the pass mark and its star (lit when
// the level is passed), and what comes next in large words.
#pragma once

#include "exercises/niveaux.h"
#include "window/ecrangrand.h"

class EcranFin : public EcranGrand {
    Q_OBJECT
public:
    explicit EcranFin(QWidget* parent);

    // `message`'s first line is the title, the rest what comes next.
    void afficher(const QString& message, int points, int seuil);
    QString texte() const;
    int points() const { return points_; }
    bool reussi() const { return exercises::seriePassee(points_, seuil_); }
    QLabel* titre() const { return titre_; }
    QLabel* suite() const { return suite_; }
    QLabel* score() const { return score_; }

protected:
    void dessinerImage(QPainter& p, const QRect& place) override;
    QRect placeImage() const override { return QRect(340, 110, 270, 210); }

private:
    QLabel* titre_;
    QLabel* score_;
    QLabel* unite_;
    QLabel* suite_;
    int points_ = 0;
    int seuil_ = 1;
};
