// The adult gate's rules, without a window: the question it draws, the pause
// after wrong answers and the minute without input that closes it. Qt Core
// only; times are the game clock's milliseconds, given by the caller, so that
// tests move the clock instead of waiting.
#pragma once

#include "services/services.h"

#include <QString>
#include <QtGlobal>
#include <optional>

namespace game {

// "a × b": a two-digit first factor from 12 to 99 that is no multiple of ten,
// a one-digit second factor from 4 to 9; 480 questions, each as likely. An
// adult answers at once; a pupil who types one number every time hits no more
// than 4 of the 480 (tests/game/portail_test.cpp counts them).
struct QuestionAdulte {
    int a = 0;
    int b = 0;
    int resultat() const { return a * b; }
};

QuestionAdulte tirerQuestionAdulte(RandomSource& random);

// The answer typed is the product, spaces around it aside.
bool reponseJuste(const QuestionAdulte& question, const QString& reponse);

class Portail {
public:
    // Open, the gate closes once this long has passed without any input.
    static constexpr qint64 inactiviteMax = 60'000;
    // This many wrong answers in a row start a pause, this long, during which
    // no question is asked.
    static constexpr int erreursAvantPause = 3;
    static constexpr qint64 dureePause = 30'000;

    bool ouvert() const { return ouvert_; }
    void ouvrir(qint64 maintenant);
    void fermer() { ouvert_ = false; }
    // An input (key, mouse, pen) at `maintenant`.
    void activite(qint64 maintenant);
    // Closes the gate once a minute has passed since the last input. Returns
    // the time left before that while it stays open, 0 once it is closed.
    qint64 expirer(qint64 maintenant);
    // The pause left at `maintenant`; 0 when a question may be asked.
    qint64 pauseRestante(qint64 maintenant) const;
    // An answer given (a cancelled box is none), right or wrong. Returns true
    // when it is the wrong answer that starts a pause.
    bool compterReponse(bool juste, qint64 maintenant);

private:
    bool ouvert_ = false;
    qint64 derniereActivite_ = 0;
    int erreurs_ = 0;                  // wrong answers in a row since the last pause
    std::optional<qint64> debutPause_; // the last pause's start
};

} // namespace game
