/*
 * Filters the whole application's events to hold back Enter, Space and mouse buttons on one screen
 * until a delay has passed. Show and Hide events tell when the screen comes to the front and call
 * commencer, which disarms and forgets earlier presses; armer opens the gate at the timeout. From
 * then on a press is recorded in touches_ or boutons_ and let through, and a release passes only
 * if its press was recorded.
 */
#include "window/gardeecran.h"

#include "window/ecrangrand.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

namespace {

bool estValidation(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

} // namespace

GardeEcran::GardeEcran(QWidget* ecran, QWidget* devant, QObject* parent)
    : QObject(parent), ecran_(ecran), devant_(devant), delai_(new QTimer(this)) {
    delai_->setSingleShot(true);
    delai_->setInterval(EcranGrand::delaiMs);
    connect(delai_, &QTimer::timeout, this, &GardeEcran::armer);
    // The screen's children take their keys and clicks themselves: they are
    // seen on their way, before any of their own filters.
    qApp->installEventFilter(this);
}

GardeEcran::~GardeEcran() {
    qApp->removeEventFilter(this);
}

void GardeEcran::commencer() {
    arme_ = false;
    touches_.clear();
    boutons_ = {};
    delai_->start();
}

void GardeEcran::armer() {
    delai_->stop();
    arme_ = true;
}

// An application filter sees events for objects of every kind, so isWidgetType must be tested
// before the cast. isAncestorOf stops at window boundaries: a dialog opened over the screen is not
// guarded.
bool GardeEcran::garde(const QObject* watched) const {
    return watched->isWidgetType() && !ecran_->isHidden() &&
           (watched == ecran_ || ecran_->isAncestorOf(static_cast<const QWidget*>(watched)));
}

bool GardeEcran::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        // If devant_ is still showing, nothing starts here; its own Hide event starts the delay
        // later.
        if (watched == ecran_ && devant_->isHidden())
            commencer();
        return false;
    case QEvent::Hide:
        if (watched == devant_ && !ecran_->isHidden())
            commencer();
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!estValidation(key->key()) || !garde(watched))
            return false;
        if (event->type() == QEvent::KeyPress) {
            // Repeated, or pressed before the screen could be seen: swallowed.
            if (!arme_ || key->isAutoRepeat())
                return true;
            touches_.insert(key->key());
            return false;
        }
        // Only the release of a press seen once armed goes on.
        return key->isAutoRepeat() || !touches_.remove(key->key());
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        if (!garde(watched))
            return false;
        if (!arme_)
            return true;
        boutons_ |= static_cast<QMouseEvent*>(event)->button();
        return false;
    }
    case QEvent::MouseButtonRelease: {
        if (!garde(watched))
            return false;
        const Qt::MouseButton bouton = static_cast<QMouseEvent*>(event)->button();
        // A left press made before arming leaves boutons_ empty, so its release is swallowed even
        // if the delay has ended meanwhile.
        if (!(boutons_ & bouton))
            return true;
        boutons_ &= ~Qt::MouseButtons(bouton);
        return false;
    }
    default:
        return false;
    }
}
