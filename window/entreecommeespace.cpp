/*
 * Makes Return and Enter click the push buttons given to surveiller, through an event filter.
 */
#include "window/entreecommeespace.h"

#include <QKeyEvent>
#include <QPushButton>

void EntreeCommeEspace::surveiller(QPushButton* bouton) {
    bouton->installEventFilter(this);
}

bool EntreeCommeEspace::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    auto* bouton = qobject_cast<QPushButton*>(watched);
    if (!bouton || (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter))
        return false;
    // Repeats of a held key are consumed without clicking, so one press gives one click.
    if (!key->isAutoRepeat())
        bouton->click();
    return true;
}
