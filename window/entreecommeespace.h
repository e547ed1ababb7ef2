// Enter and Return act on a push button as Space does: the keyboard player
// of a whiteboard or a netbook presses the big key.
#pragma once

#include <QObject>

class QPushButton;

class EntreeCommeEspace : public QObject {
    Q_OBJECT
public:
    explicit EntreeCommeEspace(QObject* parent = nullptr) : QObject(parent) {}
    void surveiller(QPushButton* bouton);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
