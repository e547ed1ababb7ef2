/*
 * Turns the text of an answer into a number, or into nothing when a character isn't an ASCII
 * digit.
 */
#include "exercises/reponse.h"

namespace exercises {

std::optional<int> lireReponse(const QString& texte) {
    if (texte.isEmpty() || texte.size() > 9)
        return std::nullopt;
    for (QChar c : texte)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    // The conversion cannot overflow: nine digits reach 999999999 at most.
    return texte.toInt();
}

} // namespace exercises
