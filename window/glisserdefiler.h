// A list dragged by a pen or a mouse held down, as a finger drags it: an
// interactive whiteboard's pen gives mouse events. A press released without
// moving further than a tap's slack is still a click; a drag scrolls the list
// and chooses nothing.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QAbstractScrollArea;
class QScrollBar;

class GlisserDefiler : public QObject {
    Q_OBJECT
public:
    // Watches the area's viewport; it belongs to the area.
    explicit GlisserDefiler(QAbstractScrollArea* zone);

    // How far, in the list's pixels, a press may move and still be a click.
    static constexpr int jeu = 12;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    // Kept apart: events still come while the area is being destroyed.
    QWidget* const vue_;
    QPointer<QScrollBar> barre_;
    bool appuye_ = false;
    bool glisse_ = false;
    QPoint depart_;
    int valeurDepart_ = 0;
};
