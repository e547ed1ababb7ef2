#include "window/picturebutton.h"

#include "window/imagesnettes.h"
#include "window/toucheecoutee.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <utility>

PictureButton::PictureButton(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setScaledContents(false);
}

void PictureButton::setPixmapLater(std::function<QPixmap()> image) {
    QLabel::setPixmap(QPixmap());
    plusTard_ = std::move(image);
}

QPixmap PictureButton::pixmap() const {
    if (plusTard_) {
        const std::function<QPixmap()> image = std::exchange(plusTard_, {});
        // Unless a picture was given meanwhile through QLabel itself.
        if (QLabel::pixmap().isNull())
            const_cast<PictureButton*>(this)->QLabel::setPixmap(image());
    }
    return QLabel::pixmap();
}

void PictureButton::setPixmap(const QPixmap& pixmap) {
    plusTard_ = nullptr;
    QLabel::setPixmap(pixmap);
}

bool PictureButton::event(QEvent* event) {
    if (toucheEcartee(event, [this](QKeyEvent* key) { emit toucheAppuyee(key); }))
        return true;
    return QLabel::event(event);
}

void PictureButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        down_ = true;
    emit pressed();
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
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

void PictureButton::paintEvent(QPaintEvent* event) {
    const QPixmap base = pixmap();
    {
        QPainter painter(this);
        const qreal echelle =
            painter.deviceTransform().m11() * painter.device()->devicePixelRatio();
        const QPixmap nette = imagesnettes::pour(base, echelle);
        if (nette.cacheKey() != base.cacheKey()) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawPixmap(QRectF(QPointF(0, 0), base.deviceIndependentSize()), nette,
                               QRectF(nette.rect()));
        } else {
            painter.end();
            QLabel::paintEvent(event);
        }
    }
    // Like Qt's own buttons, the ring shows once the keyboard moved the focus,
    // until the next mouse click.
    // (Shown scaled, this widget's window is the play area; Qt marks the real one.)
    const QWidget* actif = QApplication::activeWindow();
    if (!hasFocus() || !(window()->testAttribute(Qt::WA_KeyboardFocusChange) ||
                         (actif && actif->testAttribute(Qt::WA_KeyboardFocusChange))))
        return;
    // A ring that shows on any picture: dark blue outside, white inside.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
    painter.setPen(QPen(QColor(0x0D, 0x2A, 0xA8), 3));
    painter.drawRoundedRect(r, 6, 6);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRoundedRect(r.adjusted(2, 2, -2, -2), 4, 4);
}

void PictureButton::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (event->isAutoRepeat())
            break;
        emit pressed();
        emit released();
        // The click may hide or destroy this widget: nothing after it.
        emit clicked();
        return;
    default:
        break;
    }
    QLabel::keyPressEvent(event);
}

void PictureButton::connectNotify(const QMetaMethod& signal) {
    if (signal == QMetaMethod::fromSignal(&PictureButton::clicked)) {
        agit_ = true;
        setFocusPolicy(Qt::TabFocus);
    }
    QLabel::connectNotify(signal);
}
