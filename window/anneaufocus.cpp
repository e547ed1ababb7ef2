#include "window/anneaufocus.h"

#include "window/picturebutton.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPainter>

namespace {

constexpr int marge = 5; // the ring's room around the widget

} // namespace

AnneauFocus::AnneauFocus(QWidget* racine) : QWidget(racine), racine_(racine) {
    setObjectName(QStringLiteral("anneauFocus"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    // Shown scaled, the play area's widgets take the focus inside the view's
    // scene, where QApplication::focusChanged does not follow them: their
    // focus events do reach them.
    qApp->installEventFilter(this);
}

void AnneauFocus::suivre(QWidget* focus) {
    // An editable box's field stands for the box.
    if (focus && qobject_cast<QComboBox*>(focus->parentWidget()))
        focus = focus->parentWidget();
    // The play area itself holds the focus when nothing in it is chosen.
    if (focus && (focus == racine_ || !racine_->isAncestorOf(focus) ||
                  qobject_cast<PictureButton*>(focus) || focus == this))
        focus = nullptr;
    if (cible_ == focus) {
        placer();
        return;
    }
    cible_ = focus;
    placer();
}

void AnneauFocus::placer() {
    if (!cible_ || !cible_->isVisible() || !cible_->parentWidget()) {
        hide();
        return;
    }
    if (parentWidget() != cible_->parentWidget()) {
        setParent(cible_->parentWidget());
    }
    setGeometry(cible_->geometry().adjusted(-marge, -marge, marge, marge));
    raise();
    show();
    update();
}

bool AnneauFocus::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (w->hasFocus())
            suivre(w);
        return false;
    }
    if (event->type() == QEvent::FocusOut && watched == cible_ && !cible_->hasFocus()) {
        suivre(nullptr);
        return false;
    }
    if (watched == cible_) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ZOrderChange:
            placer();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AnneauFocus::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    // Dark blue outside, white inside: it shows on every colour of the game.
    p.setPen(QPen(QColor(0x0D, 0x2A, 0xA8), 4));
    p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 7, 7);
    p.setPen(QPen(Qt::white, 1.5));
    p.drawRoundedRect(QRectF(rect()).adjusted(4.5, 4.5, -4.5, -4.5), 5, 5);
}
