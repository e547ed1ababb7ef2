#include "window/champsaisie.h"

#include "window/toucheecoutee.h"

#include <QKeyEvent>

ChampSaisie::ChampSaisie(QWidget* parent) : QLineEdit(parent) {}

bool ChampSaisie::event(QEvent* event) {
    if (toucheEcartee(event, [this](QKeyEvent* key) { emit toucheAppuyee(key); }))
        return true;
    return QLineEdit::event(event);
}

void ChampSaisie::mouseDoubleClickEvent(QMouseEvent*) {
    // The double click is the program's alone: no word selected.
    emit doubleClicked();
}
