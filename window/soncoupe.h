// A small crossed loudspeaker drawn in a corner of the instruction picture
// while every sound is off: the pupil sees why nothing is heard.
#pragma once

#include <QWidget>

class SonCoupe : public QWidget {
    Q_OBJECT
public:
    explicit SonCoupe(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
