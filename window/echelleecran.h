// The scale the play area takes on a whole screen, for the teacher's windows
// (the class summary, the class settings): their text and sizes grow as the
// play area's would on that screen, so that a whiteboard shows them as
// readable as the game. Header only, so that the summary's module uses it
// without the window's library.
#pragma once

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QSize>
#include <QWidget>
#include <QtGlobal>
#include <algorithm>

namespace echelleecran {

// The play area at design size: 899 × 664 below a menu bar of 25 pixels.
inline constexpr QSize dessinAireDeJeu(899, 664 + 25);

// The play area's rule (VueEchelle): the smaller of the two ratios of the
// room to the design size; here never below 1, as the menus and boxes.
inline qreal echellePour(QSize ecran) {
    if (ecran.isEmpty())
        return 1.0;
    const qreal s = std::min(qreal(ecran.width()) / dessinAireDeJeu.width(),
                             qreal(ecran.height()) / dessinAireDeJeu.height());
    return std::max<qreal>(1.0, s);
}

// `w`'s font at `echelle` times the application's own size.
inline void agrandirTexte(QWidget* w, qreal echelle) {
    QFont police = w->font();
    const int base = QFontInfo(QApplication::font()).pixelSize();
    police.setPixelSize(qRound(base * echelle));
    w->setFont(police);
}

} // namespace echelleecran
