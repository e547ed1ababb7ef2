#include "window/soncoupe.h"

#include <QPainter>
#include <QPainterPath>

SonCoupe::SonCoupe(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QStringLiteral("Sons coupés"));
}

void SonCoupe::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = width();
    const qreal h = height();
    // A white disc so that it reads on any picture behind it.
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(1, 1, w - 2, h - 2));
    // The loudspeaker: a box and its cone.
    QPainterPath hautParleur;
    hautParleur.moveTo(0.22 * w, 0.40 * h);
    hautParleur.lineTo(0.36 * w, 0.40 * h);
    hautParleur.lineTo(0.56 * w, 0.22 * h);
    hautParleur.lineTo(0.56 * w, 0.78 * h);
    hautParleur.lineTo(0.36 * w, 0.60 * h);
    hautParleur.lineTo(0.22 * w, 0.60 * h);
    hautParleur.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPath(hautParleur);
    // Crossed out in red.
    p.setPen(QPen(QColor(208, 0, 0), std::max(2.0, w / 10), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0.62 * w, 0.36 * h), QPointF(0.84 * w, 0.64 * h));
    p.drawLine(QPointF(0.84 * w, 0.36 * h), QPointF(0.62 * w, 0.64 * h));
}
