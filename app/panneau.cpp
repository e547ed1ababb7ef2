/*
 * A raised, one-pixel panel that draws a centred caption and turns a release accepted by
 * estClicDeFond into clicked().
 */
#include "app/panneau.h"

#include "app/fond.h"

#include <QMouseEvent>
#include <QPainter>

Panneau::Panneau(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(1);
}

void Panneau::setCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void Panneau::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (caption_.isEmpty())
        return;
    QPainter painter(this);
    painter.drawText(contentsRect(), Qt::AlignCenter, caption_);
}

void Panneau::mouseReleaseEvent(QMouseEvent* event) {
    if (estClicDeFond(*this, *event))
        emit clicked();
    // Still uses the panel after clicked(), so a connected slot must not delete it directly;
    // deleteLater() is suitable.
    QFrame::mouseReleaseEvent(event);
}
