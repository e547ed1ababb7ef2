/*
 * Works out which mistake an answer shows and gives each kind its journal name, column title and
 * advice. classer compares the answer rod by rod, then as decimal text, and returns at the first
 * test that fits, so the order of the tests decides between kinds that overlap. The gap found on a
 * single wrong rod is kept aside for the last test. Nothing is stored between calls.
 */
#include "exercises/erreurs.h"

#include <algorithm>
#include <cstdlib>

namespace exercises {

namespace {

// Digits above the hundreds are dropped: 42 gives {0, 4, 2}, but 1007 would give {0, 0, 7}, the
// same as 7.
Tiges chiffres(int n) {
    return {n / 100 % 10, n / 10 % 10, n % 10};
}

// The one rod that differs, or none when no rod or several rods differ.
std::optional<int> seuleTigeFausse(const Tiges& demande, const Tiges& donne) {
    std::optional<int> fausse;
    for (int i = 0; i < 3; ++i) {
        if (demande[i] == donne[i])
            continue;
        if (fausse)
            return std::nullopt;
        fausse = i;
    }
    return fausse;
}

QString sansZeros(QString s) {
    s.remove(u'0');
    return s;
}

} // namespace

Erreur classer(int demande, int donne, std::optional<Tiges> tiges) {
    if (donne == demande)
        return Erreur::Juste;
    // Stops the -1 of an unreadable text and an empty abacus before the rods are compared;
    // otherwise 0 given for 5 would count as Cinq.
    if (donne <= 0)
        return Erreur::Autre;

    // Rod by rod, when the answer has rods or three digits at most.
    std::optional<Tiges> rangs = tiges;
    // Longer typed numbers get no rods, since chiffres would cut them short.
    if (!rangs && donne <= 999)
        rangs = chiffres(donne);
    std::optional<int> ecart;
    if (rangs) {
        const Tiges attendu = chiffres(demande);
        if (const std::optional<int> i = seuleTigeFausse(attendu, *rangs)) {
            const int a = attendu[*i];
            const int g = (*rangs)[*i];
            ecart = std::abs(a - g);
            // 9 shown as 0.0.13 is 4 apart and 13 reaches 5, so it fits; 4 given for 10 + 0 units
            // is no match, as two rods differ, and 14 for 10 fails because neither 0 nor 4 reaches
            // 5.
            if (*ecart == 4 && std::max(a, g) >= 5)
                return Erreur::CinqPourUn;
            if (*ecart == 5)
                return Erreur::Cinq;
        }
    }

    // On the written forms; a rod above 9 has none.
    const bool ecrit =
        !tiges || std::all_of(tiges->begin(), tiges->end(), [](int t) { return t >= 0 && t <= 9; });
    // Without this guard, 10 shown as 0.10.0 is worth 100 and would pass for Tige, though its ten
    // beads sit on the right rod.
    if (ecrit) {
        const QString d = QString::number(demande);
        const QString g = QString::number(donne);
        if (d.size() >= 2 && d.size() == g.size()) {
            QString triD = d, triG = g;
            std::sort(triD.begin(), triD.end());
            std::sort(triG.begin(), triG.end());
            if (triD == triG)
                return Erreur::Inversion;
        }
        // Widened because ten times a long typed number can overflow an int. Tested before Zero,
        // which 7 -> 70 would satisfy too.
        if (static_cast<qint64>(demande) * 10 == donne ||
            static_cast<qint64>(donne) * 10 == demande)
            return Erreur::Tige;
        if (sansZeros(d) == sansZeros(g))
            return Erreur::Zero;
    }

    // An empty ecart is unequal to 1, so answers with no rods or several wrong ones end in Autre.
    if (ecart == 1)
        return Erreur::Un;
    return Erreur::Autre;
}

QString codeErreur(Erreur e) {
    switch (e) {
    case Erreur::Juste:
        return QStringLiteral("juste");
    case Erreur::CinqPourUn:
        return QStringLiteral("cinq-pour-un");
    case Erreur::Cinq:
        return QStringLiteral("cinq");
    case Erreur::Inversion:
        return QStringLiteral("inversion");
    case Erreur::Zero:
        return QStringLiteral("zero");
    case Erreur::Tige:
        return QStringLiteral("tige");
    case Erreur::Un:
        return QStringLiteral("un");
    case Erreur::Autre:
        break;
    }
    return QStringLiteral("autre");
}

std::optional<Erreur> erreurDuCode(QStringView code) {
    // A kind left out of this list would still be named by codeErreur but could not be read back.
    for (Erreur e : {Erreur::Juste, Erreur::CinqPourUn, Erreur::Cinq, Erreur::Inversion,
                     Erreur::Zero, Erreur::Tige, Erreur::Un, Erreur::Autre})
        if (code == codeErreur(e))
            return e;
    return std::nullopt;
}

QString libelleErreur(Erreur e) {
    switch (e) {
    case Erreur::Juste:
        return QStringLiteral("Juste");
    case Erreur::CinqPourUn:
        return QStringLiteral("Boule de 5 prise pour 1");
    case Erreur::Cinq:
        return QStringLiteral("5 de trop ou de moins");
    case Erreur::Inversion:
        return QStringLiteral("Chiffres inversés");
    case Erreur::Zero:
        return QStringLiteral("Zéro");
    case Erreur::Tige:
        return QStringLiteral("Mauvaise tige");
    case Erreur::Un:
        return QStringLiteral("Une boule de trop ou de moins");
    case Erreur::Autre:
        break;
    }
    return QStringLiteral("Autre");
}

QString conseilErreur(Erreur e) {
    switch (e) {
    case Erreur::CinqPourUn:
        return QStringLiteral("Revoir la valeur de la boule du haut (5)");
    case Erreur::Cinq:
        return QStringLiteral("Faire vérifier la boule de 5 avant de valider");
    case Erreur::Inversion:
        return QStringLiteral("Faire lire le nombre tige par tige, de gauche à droite");
    case Erreur::Zero:
        return QStringLiteral("Faire placer des nombres avec un zéro, comme 105 et 150");
    case Erreur::Tige:
        return QStringLiteral("Faire placer les unités d'abord, sur la tige de droite");
    case Erreur::Un:
        return QStringLiteral("Compter les boules une à une avant de valider");
    case Erreur::Autre:
        return QStringLiteral("Reprendre avec l'élève quelques nombres sur le boulier");
    case Erreur::Juste:
        break;
    }
    return {};
}

} // namespace exercises
