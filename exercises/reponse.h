// How the game reads a pupil's answer: the text typed in the answer field, or
// the value the abacus shows. Plain text rule, no widget.
#pragma once

#include <QString>
#include <optional>

namespace exercises {

// The number an answer says when it is written with the digits 0 to 9 only
// (leading zeros allowed, at most nine of them so that it fits); nothing for
// any other text (empty, a sign, a point, a space, other scripts' digits),
// which the game takes as a wrong answer. The record files' numbers follow
// their own rule (players/fiche.cpp).
std::optional<int> lireReponse(const QString& texte);

} // namespace exercises
