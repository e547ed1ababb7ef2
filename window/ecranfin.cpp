#include "window/ecranfin.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QtMath>
#include <algorithm>

namespace {

QPainterPath etoile(QPointF centre, qreal rayon) {
    QPainterPath chemin;
    for (int i = 0; i < 10; ++i) {
        const qreal r = i % 2 == 0 ? rayon : rayon * 0.45;
        const qreal a = -M_PI / 2 + i * M_PI / 5;
        const QPointF pt = centre + QPointF(r * std::cos(a), r * std::sin(a));
        if (i == 0)
            chemin.moveTo(pt);
        else
            chemin.lineTo(pt);
    }
    chemin.closeSubpath();
    return chemin;
}

} // namespace

EcranFin::EcranFin(QWidget* parent)
    : EcranGrand(parent), titre_(etiquette(QRect(30, 24, 839, 84), 46)),
      score_(etiquette(QRect(40, 110, 300, 170), 150)),
      unite_(etiquette(QRect(40, 272, 300, 50), 34, false)),
      suite_(etiquette(QRect(40, 330, 819, 290), 40)) {
    setObjectName(QStringLiteral("ecranFin"));
    titre_->setObjectName(QStringLiteral("finTitre"));
    score_->setObjectName(QStringLiteral("finScore"));
    suite_->setObjectName(QStringLiteral("finSuite"));
    bouton()->setText(QStringLiteral("D'accord"));
    // Beside the gauge and the number asked, where nothing of the play screen
    // takes a click: a pupil still clicking the beads or "Valider" as the time
    // runs out never presses it.
    bouton()->setGeometry(630, 170, 240, 130);
    bouton()->setObjectName(QStringLiteral("finBouton"));
    setAccessibleName(QStringLiteral("Fin de la série"));
}

void EcranFin::afficher(const QString& message, int points, int seuil) {
    points_ = points;
    seuil_ = std::max(1, seuil);
    titre_->setText(message.section(QLatin1Char('\n'), 0, 0));
    suite_->setText(message.section(QLatin1Char('\n'), 1));
    score_->setText(QString::number(points));
    unite_->setText(points > 1 ? QStringLiteral("points") : QStringLiteral("point"));
    // Read with the screen as it takes the focus.
    setAccessibleName(QStringLiteral("Fin de la série : ") +
                      QString(message).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    update();
    montrer();
}

QString EcranFin::texte() const {
    return titre_->text() + QLatin1Char('\n') + suite_->text();
}

void EcranFin::dessinerImage(QPainter& p, const QRect& place) {
    // The gauge runs to twice the pass mark: the mark is at its middle.
    const qreal plein = 2.0 * seuil_;
    const QRectF tube(place.left() + 10, place.top() + 110, place.width() - 20, 70);
    p.setPen(QPen(QColor(0x33, 0x33, 0x33), 5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(tube, 20, 20);
    const qreal part = std::clamp(points_ / plein, 0.0, 1.0);
    if (part > 0) {
        QPainterPath interieur;
        interieur.addRoundedRect(tube.adjusted(4, 4, -4, -4), 16, 16);
        p.save();
        p.setClipPath(interieur);
        p.fillRect(QRectF(tube.topLeft(), QSizeF(tube.width() * part, tube.height())),
                   reussi() ? QColor(0x43, 0xA0, 0x47) : QColor(0xFB, 0x8C, 0x00));
        p.restore();
    }
    // The pass mark, and its star above: gold when reached, an outline until then.
    const qreal x = tube.left() + tube.width() / 2;
    p.setPen(QPen(QColor(0xC6, 0x28, 0x28), 6));
    p.drawLine(QPointF(x, tube.top() - 12), QPointF(x, tube.bottom() + 12));
    const QPainterPath e = etoile(QPointF(x, place.top() + 48), 50);
    p.setPen(QPen(reussi() ? QColor(0xB2, 0x6A, 0x00) : QColor(0x90, 0x90, 0x90), 5));
    p.setBrush(reussi() ? QColor(0xFF, 0xC1, 0x07) : QColor(Qt::white));
    p.drawPath(e);
}
