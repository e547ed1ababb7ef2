// The adult gate in front of the teacher's actions: no password, a product of
// two factors from 6 to 9 that an adult answers at once and a CE1 pupil cannot.
// Nothing is stored; a wrong answer or a cancelled box leaves it closed without
// a word. Once opened it stays open until the window returns to the welcome screen.
#pragma once

#include "services/services.h"

#include <QString>

class QWidget;

class PortailAdulte {
public:
    // "Pour continuer, écris le résultat de 7 × 8."
    static QString question(int a, int b);
    bool ouvert() const { return ouvert_; }
    void fermer() { ouvert_ = false; }
    // Open already, or opened by the right answer to a question drawn now.
    bool demander(QWidget* parent, Dialogs& dialogs, RandomSource& random);

private:
    bool ouvert_ = false;
};
