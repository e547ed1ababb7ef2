// A plain background that reports a click on its bare surface (its children
// take their own clicks), for the window's central area.
#pragma once

#include <QWidget>

class Fond : public QWidget {
    Q_OBJECT
public:
    explicit Fond(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// Whether a mouse release on `w` (or passed on by a child) is a click on it.
bool estClicDeFond(const QWidget& w, const QMouseEvent& event);
