// The progress gauge at the right of the play area: a bar that fills from the
// bottom as the series runs, on a background that turns from aqua to red, with
// the score in its middle. It keeps what was last drawn and paints that again
// whenever the window repaints.
#pragma once

#include "exercises/jauge.h"

#include <QWidget>
#include <optional>

class JaugeWidget : public QWidget {
    Q_OBJECT
public:
    explicit JaugeWidget(QWidget* parent = nullptr);

    // Background in `couleur` with its aqua outline, and the elapsed-time bar
    // for `tics` (0..100). Clears the score until the next dessinerScore.
    void dessinerProgression(int tics, exercises::Couleur couleur);
    // Writes `score` (with its grey shadow) over what the gauge shows.
    void dessinerScore(int score);
    // Back to the plain aqua label: no time, no score (a new pupil's gauge).
    void effacer();

    bool aEteDessinee() const { return etat_.has_value(); }
    int tics() const;
    std::optional<int> score() const;
    exercises::Couleur couleur() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Etat {
        int tics = 0;
        exercises::Couleur couleur;
        std::optional<int> score;
        bool progression = true; // false: a score written over the plain aqua label
    };
    std::optional<Etat> etat_; // nothing drawn yet: the plain aqua label

    // The time and score a screen reader was last told; a change is told to it.
    struct Lu {
        int tics = 0;
        int score = 0;
    };
    void direAuLecteur();
    Lu lu_;
};
