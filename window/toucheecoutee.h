// A key press offered to the program before the widget that has the focus
// acts on it, for widgets that report their keys by a signal.
#pragma once

#include <QKeyEvent>

// Runs `emettre` (the emission of the widget's key signal) with the event
// ignored: true when a listener accepted it, the key then kept from the
// widget; otherwise the event goes on as it came. Called from event(),
// before QWidget::event, which turns Tab and Backtab into focus moves.
template <class Emettre> bool toucheEcartee(QEvent* event, Emettre emettre) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool accepte = key->isAccepted();
    key->ignore();
    emettre(key);
    if (key->isAccepted())
        return true;
    key->setAccepted(accepte);
    return false;
}
