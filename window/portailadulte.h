// The adult gate in front of the teacher's actions: no password, a product of
// a two-digit number by a one-digit one that an adult answers at once and a
// CE1 pupil cannot (game/portail.h draws it and keeps the rules). A wrong answer
// or a cancelled box leaves it closed without a word; the third wrong answer
// in a row starts a pause of 30 s, which the gate's box tells, with the time
// left, instead of asking. Opened, it closes again with the windows the adult
// opened behind it, after a minute without any input (keyboard, mouse, pen),
// and when the window starts a series or returns to the welcome screen.
#pragma once

#include "game/portail.h"
#include "services/services.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QTimer;
class QWidget;

class PortailAdulte : public QObject {
    Q_OBJECT
public:
    PortailAdulte(Dialogs& dialogs, const Clock& clock, RandomSource& random);
    ~PortailAdulte() override;

    // "Pour continuer, écris le résultat de 47 × 8."
    static QString question(int a, int b);
    // "Trois réponses fausses : attends 30 secondes avant une nouvelle question."
    static QString pause(qint64 resteMs);

    bool ouvert() const { return etat_.ouvert(); }
    void fermer();
    // Open already, or opened by the right answer to a question drawn now.
    bool demander(QWidget* parent);
    // A question asked even when open, whose answer leaves the gate as it
    // was: for what the teacher allows once at a time (a level command).
    bool verifier(QWidget* parent);
    // A window the adult opened behind the gate: the gate closes when it
    // closes, or any window opened over it.
    void garder(QWidget* fenetre);

    // The minute without input, checked when the timer fires; tests call it
    // after moving the clock.
    void verifierInactivite();
    const QTimer& minuterie() const { return *minuterie_; }

protected:
    // While open: every input, and the adult's windows shown and closed.
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    // One question, unless a pause is running (its box says how long is left).
    bool poser(QWidget* parent);
    // Whether `w` is one of the adult's windows or lies over one.
    bool estGardee(const QWidget* w) const;

    Dialogs& dialogs_;
    const Clock& clock_;
    RandomSource& random_;
    game::Portail etat_;
    QTimer* const minuterie_;
    QList<QPointer<QWidget>> fenetres_;
};
