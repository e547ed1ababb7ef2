// The instruction at the start of a level, shown big over the play area with
// the exercise's picture: a little abacus with the game's beads set to a
// number of the level's range, that number in an answer box beside it, and
// an arrow from the box to the beads (beads to move) or back (a number to
// write).
#pragma once

#include "abacus/boulier.h"
#include "window/ecrangrand.h"

#include <QPixmap>

namespace exercises {
struct LigneNiveau;
}

class EcranConsigne : public EcranGrand {
    Q_OBJECT
public:
    // `boule` is the bead's picture, drawn on the little abacus.
    EcranConsigne(QWidget* parent, QPixmap boule);

    // The number the picture shows for a level: within its range, using an
    // upper bead and lower beads on each rod the range reaches.
    static int nombreExemple(const exercises::LigneNiveau& ligne);

    // Shows `texte`; `ecrire` chooses the writing exercise's picture;
    // `nombre` is set on the little abacus as the game sets it.
    void afficher(const QString& texte, bool ecrire, int nombre);
    QString texte() const;
    bool imageEcrire() const { return ecrire_; }
    int nombre() const { return nombre_; }
    // The beads the picture shows, as the abacus model sets them for `nombre()`.
    const abacus::Boulier& boulier() const { return boulier_; }
    // Where the picture draws bead `bead` (1 to 7) of `tige` in state `etat`,
    // in the screen's design pixels.
    QRectF placeBoule(abacus::Tige tige, int bead, abacus::Etat etat) const;
    QLabel* mots() const { return mots_; }

protected:
    void dessinerImage(QPainter& p, const QRect& place) override;
    QRect placeImage() const override { return QRect(200, 26, 500, 262); }

private:
    QLabel* mots_;
    QPixmap boule_;
    bool ecrire_ = false;
    int nombre_ = 0;
    abacus::Boulier boulier_;
};
