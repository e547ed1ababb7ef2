/*
 * Scrolls a list by dragging it with the left button held. The filter notes the pointer and the
 * scroll bar's value at the press, sets the bar from both on each move of a drag, and swallows the
 * release that ends one.
 */
#include "window/glisserdefiler.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QScrollBar>

#include <cstdlib>

GlisserDefiler::GlisserDefiler(QAbstractScrollArea* zone)
    : QObject(zone), vue_(zone->viewport()), barre_(zone->verticalScrollBar()) {
    // Installed last, it sees the events before the list and its owner (a
    // combo box's popup chooses a name when the button is released).
    vue_->installEventFilter(this);
}

bool GlisserDefiler::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet != vue_ || !barre_)
        return false;
    switch (evenement->type()) {
    case QEvent::MouseButtonPress: {
        const auto* souris = static_cast<QMouseEvent*>(evenement);
        if (souris->button() == Qt::LeftButton) {
            appuye_ = true;
            glisse_ = false;
            depart_ = souris->position().toPoint();
            valeurDepart_ = barre_->value();
        }
        return false;
    }
    case QEvent::MouseMove: {
        const auto* souris = static_cast<QMouseEvent*>(evenement);
        if (!appuye_ || !(souris->buttons() & Qt::LeftButton))
            return false;
        const int dy = souris->position().toPoint().y() - depart_.y();
        // The slack counts only until the drag starts; afterwards, coming back near the starting
        // point still scrolls and does not turn into a click.
        if (!glisse_ && std::abs(dy) <= jeu)
            return false;
        glisse_ = true;
        // Counted from the press, not from the last move: pressed at y 200 with the bar at 50, a
        // pointer at 170 gives dy -30 and the value 80.
        barre_->setValue(valeurDepart_ - dy);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto* souris = static_cast<QMouseEvent*>(evenement);
        if (souris->button() != Qt::LeftButton)
            return false;
        const bool glissait = glisse_;
        appuye_ = glisse_ = false;
        return glissait;
    }
    default:
        return false;
    }
}
