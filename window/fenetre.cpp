#include "window/fenetre.h"

#include <QDataStream>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace fenetre {

namespace {

const QString cleGeometrie = QStringLiteral("fenetre/geometrie");

QSize tailleQuiTient(QSize dessin, int hautMenu, QSize place) {
    if (dessin.width() <= place.width() && dessin.height() + hautMenu <= place.height())
        return dessin + QSize(0, hautMenu);
    const qreal s = std::min(qreal(place.width()) / dessin.width(),
                             qreal(place.height() - hautMenu) / dessin.height());
    return QSize(std::max(1, int(std::floor(dessin.width() * s))),
                 std::max(1, int(std::floor(dessin.height() * s))) + hautMenu);
}

QMargins bords(const QWidget& window) {
    const QRect f = window.frameGeometry();
    const QRect g = window.geometry();
    return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
}

// What QWidget::saveGeometry writes (version 3, since Qt 5.12): the frame,
// the normal geometry, the screen, the maximised and full-screen flags, the
// screen's width, the geometry. Read here before Qt applies it: Qt takes a
// truncated record for a window of its minimum size, and a huge one as it is
// (a 20000 x 20000 window's buffers fill the memory).
bool geometrieSensee(const QByteArray& donnees) {
    QDataStream lecture(donnees);
    lecture.setVersion(QDataStream::Qt_4_0);
    quint32 magique = 0;
    quint16 majeure = 0;
    quint16 mineure = 0;
    QRect cadre;
    QRect normale;
    qint32 ecran = 0;
    quint8 maximisee = 0;
    quint8 pleinEcran = 0;
    qint32 largeurEcran = 0;
    QRect geometrie;
    lecture >> magique >> majeure >> mineure >> cadre >> normale >> ecran >> maximisee >>
        pleinEcran >> largeurEcran >> geometrie;
    if (lecture.status() != QDataStream::Ok || !lecture.atEnd() || magique != 0x1D9D0CB ||
        majeure != 3)
        return false;
    QRect bureau;
    QList<QRect> ecrans;
    for (const QScreen* s : QGuiApplication::screens()) {
        bureau |= s->geometry();
        ecrans << s->availableGeometry();
    }
    // Larger than all the screens together, or on none of them.
    const auto tient = [&](const QRect& r) {
        return r.isValid() && r.width() <= bureau.width() && r.height() <= bureau.height() &&
               std::any_of(ecrans.cbegin(), ecrans.cend(),
                           [&](const QRect& e) { return e.intersects(r); });
    };
    return tient(normale) && tient(geometrie);
}

QRect disponible(const QWidget& window) {
    const QScreen* screen = window.screen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

QRect ouverture(QSize dessin, int hautMenu, QMargins cadre, QRect dispo) {
    const QSize place = dispo.size().shrunkBy(cadre);
    const QSize taille = tailleQuiTient(dessin, hautMenu, place);
    QRect exterieur(QPoint(), taille.grownBy(cadre));
    exterieur.moveCenter(dispo.center());
    exterieur.moveTopLeft(dansEcran(exterieur, dispo));
    return exterieur.marginsRemoved(cadre);
}

bool ecranPetit(QSize dessin, int hautMenu, QRect dispo) {
    return dessin.width() > dispo.width() || dessin.height() + hautMenu > dispo.height();
}

QPoint dansEcran(QRect voulu, QRect dispo) {
    int x = std::min(voulu.left(), dispo.right() + 1 - voulu.width());
    int y = std::min(voulu.top(), dispo.bottom() + 1 - voulu.height());
    return {std::max(x, dispo.left()), std::max(y, dispo.top())};
}

void ouvrir(QWidget& window, QSize dessin, int hautMenu, QSettings& reglages) {
    const QByteArray geometrie = reglages.value(cleGeometrie).toByteArray();
    // Else opens as on a first start.
    if (geometrieSensee(geometrie) && window.restoreGeometry(geometrie))
        return;
    const QRect dispo = disponible(window);
    if (dispo.isEmpty())
        return;
    // The frame is not known before the window is shown; garderDansEcran
    // corrects the guess once it is.
    const QRect g = ouverture(dessin, hautMenu, QMargins(), dispo);
    window.resize(g.size());
    window.move(g.topLeft());
    // A netbook's screen is filled, the play area scaled to it; restored
    // down, the window keeps the largest size that fits.
    if (ecranPetit(dessin, hautMenu, dispo))
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

void sauver(const QWidget& window, QSettings& reglages) {
    reglages.setValue(cleGeometrie, window.saveGeometry());
    reglages.sync();
}

void garderDansEcran(QWidget& window, QSize dessin, int hautMenu) {
    if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QRect dispo = disponible(window);
    if (dispo.isEmpty())
        return;
    const QMargins cadre = bords(window);
    const QSize place = dispo.size().shrunkBy(cadre);
    if (window.width() > place.width() || window.height() > place.height())
        window.resize(tailleQuiTient(dessin, hautMenu, place));
    const QPoint coin = dansEcran(window.frameGeometry(), dispo);
    if (coin != window.frameGeometry().topLeft())
        window.move(coin);
}

} // namespace fenetre
