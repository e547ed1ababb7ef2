// A line edit that reports a double click and hands each key press to whoever
// listens before it types anything: a listener that accepts the key event
// keeps it from the field.
#pragma once

#include <QLineEdit>

class QKeyEvent;

class ChampSaisie : public QLineEdit {
    Q_OBJECT
public:
    explicit ChampSaisie(QWidget* parent = nullptr);

signals:
    void doubleClicked();
    // The event arrives ignored; accepting it discards the key.
    void toucheAppuyee(QKeyEvent* key);

protected:
    bool event(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
