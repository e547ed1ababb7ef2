// Where the game's window opens and stays: at its design size when that fits
// the screen's available area with the window's frame, else at the largest
// scale that fits; never with its frame or menu outside the screen; its size
// and maximised or full-screen state kept from one run to the next.
#pragma once

#include <QMargins>
#include <QRect>

class QSettings;
class QWidget;

namespace fenetre {

// The window's inner geometry (menu bar and play area) at opening, centred in
// `disponible`: the play area at `dessin` when it fits with the menu and the
// frame `cadre`, else scaled down, aspect kept, to the largest that fits.
QRect ouverture(QSize dessin, int hautMenu, QMargins cadre, QRect disponible);
// The frame's top-left corner for a window whose frame would be `voulu`,
// moved as little as needed to lie within `disponible`; a frame larger than
// the area keeps its top-left corner (and so its menu) on the screen.
QPoint dansEcran(QRect voulu, QRect disponible);

// A screen whose available area `disponible` cannot show the play area at its
// design size `dessin` with the menu: the window then opens filling it.
bool ecranPetit(QSize dessin, int hautMenu, QRect disponible);

// Opens the window as it was left (size, maximised, full screen) when
// `reglages` holds it and it lies on the screens at a size they can show,
// else as `ouverture` says, maximised on a small screen (`ecranPetit`).
void ouvrir(QWidget& window, QSize dessin, int hautMenu, QSettings& reglages);
// Keeps the window's size and state for the next run.
void sauver(const QWidget& window, QSettings& reglages);
// Brings a shown window's frame back within the screen, smaller if needed.
void garderDansEcran(QWidget& window, QSize dessin, int hautMenu);

} // namespace fenetre
