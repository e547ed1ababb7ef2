#include "app/champsaisie.h"

#include <QKeyEvent>

ChampSaisie::ChampSaisie(QWidget* parent) : QLineEdit(parent) {}

bool ChampSaisie::event(QEvent* event) {
    // Before QWidget::event: Tab and Backtab never reach keyPressEvent.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool accepte = key->isAccepted();
        key->ignore();
        emit toucheAppuyee(key);
        if (key->isAccepted())
            return true;
        key->setAccepted(accepte);
    }
    return QLineEdit::event(event);
}

void ChampSaisie::mouseDoubleClickEvent(QMouseEvent*) {
    // The double click is the program's alone: no word selected.
    emit doubleClicked();
}
