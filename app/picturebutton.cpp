/*
 * A label that signals presses and releases of any button, and pointer crossings; clicked() needs
 * a left press followed by a left release inside it.
 */
#include "app/picturebutton.h"

#include <QMouseEvent>

PictureButton::PictureButton(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setScaledContents(false);
}

void PictureButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        down_ = true;
    emit pressed();
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
    // Any release clears down_, so letting go of another button first cancels the click.
    const bool wasDown = down_ && event->button() == Qt::LeftButton;
    down_ = false;
    // The click may rebuild what is under the pointer: report the release first.
    emit released();
    if (wasDown && rect().contains(event->position().toPoint()))
        emit clicked();
}

void PictureButton::enterEvent(QEnterEvent*) {
    emit entered();
}

void PictureButton::leaveEvent(QEvent*) {
    emit left();
}
