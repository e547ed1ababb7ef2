#include "players/resultat.h"

namespace players {

namespace {

// Reads between `minChiffres` and `maxChiffres` decimal digits at `pos`.
bool lireNombre(QStringView texte, qsizetype& pos, int minChiffres, int maxChiffres, int& valeur) {
    valeur = 0;
    int chiffres = 0;
    while (pos < texte.size() && chiffres < maxChiffres) {
        const char16_t c = texte[pos].unicode();
        if (c < u'0' || c > u'9')
            break;
        valeur = valeur * 10 + (c - u'0');
        ++pos;
        ++chiffres;
    }
    if (chiffres < minChiffres)
        return false;
    // More digits than allowed: the number is not ours.
    return pos == texte.size() || texte[pos].unicode() < u'0' || texte[pos].unicode() > u'9';
}

bool lireTexte(QStringView texte, qsizetype& pos, QStringView attendu) {
    if (texte.size() - pos < attendu.size())
        return false;
    for (qsizetype i = 0; i < attendu.size(); ++i)
        if (texte[pos + i] != attendu[i])
            return false;
    pos += attendu.size();
    return true;
}

// " points." as the game writes it; " point." too after 0 or 1, as a teacher
// writes a line by hand in good French.
bool lirePoints(QStringView texte, qsizetype& pos, int points) {
    return lireTexte(texte, pos, u" points.") || (points < 2 && lireTexte(texte, pos, u" point."));
}

} // namespace

std::optional<Resultat> analyserResultat(QStringView ligne) {
    qsizetype pos = 0;
    int jour = 0, mois = 0, annee = 0;
    Resultat r;
    if (!lireNombre(ligne, pos, 1, 2, jour) || !lireTexte(ligne, pos, u"-") ||
        !lireNombre(ligne, pos, 1, 2, mois) || !lireTexte(ligne, pos, u"-") ||
        !lireNombre(ligne, pos, 2, 2, annee) || !lireTexte(ligne, pos, u"->Niveau ") ||
        !lireNombre(ligne, pos, 1, 6, r.niveau) || !lireTexte(ligne, pos, u" : ") ||
        !lireNombre(ligne, pos, 1, 6, r.points) || !lirePoints(ligne, pos, r.points) ||
        pos != ligne.size())
        return std::nullopt;
    // The game was written well after 2000: "05" is 2005, never 1905.
    r.date = QDate(2000 + annee, mois, jour);
    if (!r.date.isValid())
        return std::nullopt;
    return r;
}

} // namespace players
