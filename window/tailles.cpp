/*
 * Sizes the menus and message boxes to go with the scaled play area. Two functions work out a
 * factor, never below 1, and two others multiply design sizes by such a factor.
 */
#include "window/tailles.h"

#include "window/vueechelle.h"

#include <QAbstractButton>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <algorithm>

namespace tailles {

namespace {

int pixels(int design, qreal echelle) {
    // A design size of 15 gives 23 at a scale of 1.5 (22.5 rounded), and stays 15 at 0.8.
    return qRound(design * std::max<qreal>(1.0, echelle));
}

} // namespace

qreal echelleDe(const QWidget* w) {
    if (!w)
        return 1.0;
    // The search starts from the top-level window, so any widget inside it gets the same answer.
    const VueEchelle* vue = w->window()->findChild<VueEchelle*>();
    return vue ? std::max<qreal>(1.0, vue->echelle()) : 1.0;
}

qreal echellePourFenetre(QSize dessin, int hautMenu, QSize fenetre) {
    return std::max<qreal>(1.0, VueEchelle::echellePour(dessin + QSize(0, hautMenu), fenetre));
}

void agrandirMenus(QMenuBar* barre, qreal echelle) {
    QFont police = barre->font();
    police.setPixelSize(pixels(texteMenu, echelle));
    if (barre->font() == police)
        return;
    barre->setFont(police);
    // The menus keep their own font once opened: each one is given it.
    for (QMenu* menu : barre->findChildren<QMenu*>())
        menu->setFont(police);
}

void agrandirBoite(QMessageBox& boite, qreal echelle) {
    QFont police = boite.font();
    police.setPixelSize(pixels(texteBoite, echelle));
    boite.setFont(police);
    // Only buttons already in the box are resized, so they have to be added before this call.
    for (QAbstractButton* bouton : boite.buttons()) {
        bouton->setFont(police);
        bouton->setMinimumSize(pixels(largeurBoutonBoite, echelle),
                               pixels(hauteurBoutonBoite, echelle));
    }
}

} // namespace tailles
