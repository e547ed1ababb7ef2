// The guard of a screen that follows another (the end panel after the
// result, "Commencer" after the instruction): for a moment after it comes to
// the front its Enter and Space keys and its clicks do nothing, and never
// does a key or a click that began before: a key's release or repeat, or a
// mouse button's release, whose press it did not see once armed. The big
// screens (EcranGrand) keep the same rule of their own.
#pragma once

#include <QObject>
#include <QSet>

class QTimer;
class QWidget;

class GardeEcran : public QObject {
    Q_OBJECT
public:
    // Guards `ecran` and its children; it comes to the front when it is shown
    // while `devant` is hidden, or when `devant` goes while it is shown.
    GardeEcran(QWidget* ecran, QWidget* devant, QObject* parent);
    ~GardeEcran() override;

    // Starts the moment: the screen has just come to the front.
    void commencer();
    // The delay's handler: keys and clicks act from now on.
    void armer();
    bool estArme() const { return arme_; }
    const QTimer& delai() const { return *delai_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool garde(const QObject* watched) const;

    QWidget* ecran_;
    QWidget* devant_;
    QTimer* delai_;
    bool arme_ = true;
    QSet<int> touches_;             // validation keys pressed once armed
    Qt::MouseButtons boutons_ = {}; // mouse buttons pressed once armed
};
