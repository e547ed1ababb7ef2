// What lies outside the scaled play area grows with it too: the menu bar and
// its menus, and the boxes the game shows over the window. On a whiteboard a
// pupil's finger needs targets of about a centimetre, a few times the design
// size of a menu's text.
#pragma once

#include <QSize>

class QMenuBar;
class QMessageBox;
class QWidget;

namespace tailles {

// Design sizes, in pixels at scale 1.
inline constexpr int texteMenu = 15;
inline constexpr int texteBoite = 20;
inline constexpr int hauteurBoutonBoite = 44;
inline constexpr int largeurBoutonBoite = 130;

// The scale of the play area in the window that holds `w`; 1 when there is
// none, and never below 1: text shown smaller than designed is no easier to read.
qreal echelleDe(const QWidget* w);
// The scale for a window of `fenetre` pixels, menu bar included, whose play
// area is `dessin` below a menu bar of `hautMenu` pixels at design size.
qreal echellePourFenetre(QSize dessin, int hautMenu, QSize fenetre);
// The menu bar and every menu it opens, their text at `echelle` times the design size.
void agrandirMenus(QMenuBar* barre, qreal echelle);
// A message or error box: its text and its buttons at `echelle` times their design size.
void agrandirBoite(QMessageBox& boite, qreal echelle);

} // namespace tailles
