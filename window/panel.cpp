/*
 * Draws a framed panel with its optional caption, and emits clicked() for the mouse releases that
 * estClicDeFond() accepts.
 */
#include "window/panel.h"

#include "window/fond.h"

#include <QMouseEvent>
#include <QPainter>

Panel::Panel(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(1);
}

void Panel::setCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void Panel::paintEvent(QPaintEvent* event) {
    // The frame comes first, so that the caption is painted over it.
    QFrame::paintEvent(event);
    if (caption_.isEmpty())
        return;
    QPainter painter(this);
    painter.drawText(contentsRect(), Qt::AlignCenter, caption_);
}

void Panel::mouseReleaseEvent(QMouseEvent* event) {
    if (estClicDeFond(*this, *event))
        emit clicked();
    QFrame::mouseReleaseEvent(event);
}
