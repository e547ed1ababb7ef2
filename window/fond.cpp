#include "window/fond.h"

#include <QMouseEvent>

Fond::Fond(QWidget* parent) : QWidget(parent) {
    // A style sheet paints the background of a plain QWidget only unless told.
    setAttribute(Qt::WA_StyledBackground, true);
}

void Fond::mouseReleaseEvent(QMouseEvent* event) {
    if (estClicDeFond(*this, *event))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

bool estClicDeFond(const QWidget& w, const QMouseEvent& event) {
    return event.button() == Qt::LeftButton && w.rect().contains(event.position().toPoint());
}
