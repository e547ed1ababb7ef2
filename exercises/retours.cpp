/*
 * Compares an answer with the number asked, digit by digit, and builds the closing sentences of a
 * series. The two comparisons return one flag per rod or per typed character, in reading order.
 * The closing message puts its first line above the score sentence, which asks seriePassee whether
 * the level is passed.
 */
#include "exercises/retours.h"

#include "exercises/niveaux.h"

namespace exercises {

// Compares digits, not totals: for 407, rods holding 3, 10 and 7 have the first two marked,
// although 3 * 100 + 10 * 10 + 7 is 407 too.
std::array<bool, 3> tigesFausses(int demande, const std::array<int, 3>& chiffres) {
    const std::array<int, 3> attendus{demande / 100, demande / 10 % 10, demande % 10};
    return {chiffres[0] != attendus[0], chiffres[1] != attendus[1], chiffres[2] != attendus[2]};
}

// With 52 asked and "0152" typed, only the 1 is marked: 2 and 5 match their places, and the 0 is a
// leading zero.
QList<bool> chiffresFaux(const QString& saisie, int demande) {
    const QString attendu = QString::number(demande);
    QList<bool> faux(saisie.size(), false);
    for (qsizetype i = 0; i < saisie.size(); ++i) {
        const QChar c = saisie.at(i);
        // Place of this character counted from the right: 0 units, 1 tens...
        const qsizetype place = saisie.size() - 1 - i;
        // Tested first, so that a stray character is marked wherever it stands; it still takes up
        // a place when the others are counted.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            faux[i] = true;
        else if (place < attendu.size())
            faux[i] = c != attendu.at(attendu.size() - 1 - place);
        else
            faux[i] = c != QLatin1Char('0');
    }
    return faux;
}

namespace {

// French writes 0 and 1 with a singular noun.
QString nombreDePoints(int points) {
    return QString::number(points) +
           (points <= 1 ? QStringLiteral(" point") : QStringLiteral(" points"));
}

} // namespace

QString bilanSerie(int niveauJoue, int points, int seuil) {
    if (seriePassee(points, seuil)) {
        // The last level has no next one to announce, so it gets its own sentence.
        if (niveauJoue >= nbNiveaux)
            return QStringLiteral("Bravo ! Tu as ") + nombreDePoints(points) +
                   QStringLiteral(" : tu as réussi le dernier niveau.");
        return QStringLiteral("Bravo ! Tu as ") + nombreDePoints(points) +
               QStringLiteral(" : tu passes au niveau ") + QString::number(niveauJoue + 1) +
               QLatin1Char('.');
    }
    return QStringLiteral("Tu as ") + nombreDePoints(points) + QStringLiteral(". Il en faut ") +
           QString::number(seuil) + QStringLiteral(" pour passer au niveau suivant.");
}

QString messageFinSerie(int niveauJoue, int points, int seuil, bool sansChrono) {
    const QString fin = sansChrono ? QStringLiteral("C'est fini : tu as répondu aux %1 questions.")
                                         .arg(questionsSansChrono)
                                   : finDeSerie;
    return fin + QLatin1Char('\n') + bilanSerie(niveauJoue, points, seuil);
}

} // namespace exercises
