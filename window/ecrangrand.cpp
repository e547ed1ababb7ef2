/*
 * Paints a card over the play area and holds it there until a deliberate key or click dismisses
 * it. montrer resets the state and starts the delay, armer opens the gate when the delay ends, and
 * fermer hides the screen and emits continuer. Keys and clicks both take two steps: the press must
 * come while arme_ is true, and only then does the release act. Hiding the screen closes the gate
 * again.
 */
#include "window/ecrangrand.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>

const QColor EcranGrand::couleurTexte(0x1A, 0x23, 0x7E);

namespace {

// The screen covers the play area's design size.
const QRect toutLEcran(0, 0, 899, 664);
const QColor fondEcran(0xFF, 0xFB, 0xE6);
const QColor bordEcran(0xF0, 0xA0, 0x30);

} // namespace

EcranGrand::EcranGrand(QWidget* parent)
    : QWidget(parent), bouton_(new QPushButton(this)), delai_(new QTimer(this)) {
    setGeometry(toutLEcran);
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer erases the background with this attribute, so paintEvent has to fill the whole
    // rectangle itself, corners outside the rounded card included.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The keys are the screen's own; the button answers the mouse only.
    bouton_->setFocusPolicy(Qt::NoFocus);
    bouton_->setGeometry(280, 520, 340, 110);
    bouton_->setStyleSheet(QStringLiteral(
        "QPushButton { font: bold 44px Sans; color: #FFFFFF; background-color: #2E7D32;"
        " border: 4px solid #1B5E20; border-radius: 24px; }"
        "QPushButton:pressed { background-color: #1B5E20; }"
        "QPushButton:disabled { color: #C8E6C9; background-color: #81A784;"
        " border-color: #6D8F6F; }"));
    bouton_->setEnabled(false);
    // The press records the armed state and the click, which comes at release, tests it, so a
    // press begun before the delay ended cannot close the screen.
    connect(bouton_, &QPushButton::pressed, this, [this] { clicArme_ = arme_; });
    connect(bouton_, &QPushButton::clicked, this, [this] {
        if (arme_ && clicArme_)
            fermer();
    });
    delai_->setSingleShot(true);
    delai_->setInterval(delaiMs);
    connect(delai_, &QTimer::timeout, this, &EcranGrand::armer);
    hide();
}

QLabel* EcranGrand::etiquette(const QRect& place, int taille, bool gras) {
    auto* l = new QLabel(this);
    l->setGeometry(place);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("font: %1 %2px Sans; color: %3;")
                         .arg(gras ? QStringLiteral("bold") : QStringLiteral("normal"))
                         .arg(taille)
                         .arg(couleurTexte.name()));
    return l;
}

// The state is cleared before the screen can take events. Called again on a visible screen, it
// restarts the full delay.
void EcranGrand::montrer() {
    arme_ = false;
    clicArme_ = false;
    appuyees_.clear();
    bouton_->setEnabled(false);
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
    delai_->start();
}

// Stopping the timer lets this be called directly without a second timeout following. A hidden
// screen is never armed.
void EcranGrand::armer() {
    delai_->stop();
    if (isHidden())
        return;
    arme_ = true;
    bouton_->setEnabled(true);
}

void EcranGrand::fermer() {
    // Hiding comes first, so a receiver of continuer finds the screen gone and can call montrer
    // again without having its new state cleared afterwards.
    hide();
    emit continuer();
}

bool EcranGrand::estValidation(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

void EcranGrand::keyPressEvent(QKeyEvent* event) {
    if (!estValidation(event->key())) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A key repeated, or pressed before the screen could be read, is swallowed.
    if (arme_ && !event->isAutoRepeat())
        appuyees_.insert(event->key());
    // Accepted even when ignored above, otherwise the key would go on to the parent widget.
    event->accept();
}

void EcranGrand::keyReleaseEvent(QKeyEvent* event) {
    if (!estValidation(event->key())) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    event->accept();
    // Only the release of a key whose press this screen saw, armed, acts.
    if (event->isAutoRepeat() || !appuyees_.remove(event->key()))
        return;
    fermer();
}

void EcranGrand::hideEvent(QHideEvent* event) {
    delai_->stop();
    arme_ = false;
    appuyees_.clear();
    QWidget::hideEvent(event);
}

void EcranGrand::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(0xFF, 0xFF, 0xD0));
    const QRectF carte = QRectF(rect()).adjusted(10, 10, -10, -10);
    p.setPen(QPen(bordEcran, 8));
    p.setBrush(fondEcran);
    p.drawRoundedRect(carte, 36, 36);
    p.save();
    dessinerImage(p, placeImage());
    p.restore();
}
