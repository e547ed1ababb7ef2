/*
 * Turns bead positions into numbers and back. Each rod stores one state per bead; the digit is the
 * sum of the beads pushed against the beam, and the number is the sum of the digits times their
 * place values. Clicks and montrer write the same states, so the value is read the same way after
 * either. afficher resets the rods before splitting a number over them, because montrer moves
 * beads only towards the beam.
 */
#include "abacus/boulier.h"

#include <algorithm>

namespace abacus {

namespace {

constexpr int premiereBasse = 1; // lower deck: beads 1 (at the beam) to 5
constexpr int derniereBasse = 5;
constexpr int premiereHaute = 6; // upper deck: beads 6 (outermost) and 7 (at the beam)
constexpr int derniereHaute = 7;

bool estBoule(int bead) {
    return bead >= 1 && bead <= nbBoulesParTige;
}

} // namespace

std::string_view prefixe(Tige tige) {
    switch (tige) {
    case Tige::Unites:
        return "unite";
    case Tige::Dizaines:
        return "dizai";
    case Tige::Centaines:
        return "centa";
    }
    return {};
}

// A name shorter than five letters is compared whole and simply matches no prefix. On false, tige
// keeps the value it had.
bool tigeDuNom(std::string_view nom, Tige& tige) {
    for (Tige t : toutesLesTiges) {
        if (nom.substr(0, 5) == prefixe(t)) {
            tige = t;
            return true;
        }
    }
    return false;
}

int valeurDePlace(Tige tige) {
    switch (tige) {
    case Tige::Unites:
        return 1;
    case Tige::Dizaines:
        return 10;
    case Tige::Centaines:
        return 100;
    }
    return 0;
}

// Units stand furthest right; the rods are 170 pixels apart.
int decalageGauche(Tige tige) {
    switch (tige) {
    case Tige::Unites:
        return 425;
    case Tige::Dizaines:
        return 255;
    case Tige::Centaines:
        return 85;
    }
    return 0;
}

// The row number is the bead number, so the order matters. Lower beads are 60 pixels apart and
// travel 55; the upper ones travel 66 and 67.
const std::array<LigneBoule, 8> tableBoules{{
    {0, 0, 0}, // unused
    {1, 250, 305},
    {1, 310, 365},
    {1, 370, 425},
    {1, 430, 485},
    {1, 490, 545},
    {5, 36, 102},
    {5, 96, 163},
}};

std::string_view codeEtat(Etat etat) {
    switch (etat) {
    case Etat::bb:
        return "bb";
    case Etat::bh:
        return "bh";
    case Etat::hb:
        return "hb";
    case Etat::hh:
        return "hh";
    }
    return {};
}

bool etatDuCode(std::string_view code, Etat& etat) {
    for (Etat e : {Etat::bb, Etat::bh, Etat::hb, Etat::hh}) {
        if (code == codeEtat(e)) {
            etat = e;
            return true;
        }
    }
    return false;
}

bool estCompte(Etat etat) {
    return etat == Etat::bh || etat == Etat::hb;
}

Etat etatAuRepos(int bead) {
    // The range test comes first because it protects the table lookup; a number that is no bead
    // gets bb.
    return estBoule(bead) && tableBoules[bead].valeur != 1 ? Etat::hh : Etat::bb;
}

int topPour(int bead, Etat etat) {
    if (!estBoule(bead))
        return 0;
    const bool enBas = etat == Etat::bb || etat == Etat::hb;
    return enBas ? tableBoules[bead].topBas : tableBoules[bead].topHaut;
}

Tringle::Tringle() {
    // Slot 0 holds no bead, but the defaulted comparison reads all eight slots, so it needs a
    // fixed value for equal rods to compare equal.
    etats_[0] = Etat::bb;
    for (int i = 1; i <= nbBoulesParTige; ++i)
        etats_[i] = etatAuRepos(i);
}

int Tringle::chiffre() const {
    int somme = 0;
    for (int i = 1; i <= nbBoulesParTige; ++i) {
        if (estCompte(etats_[i]))
            somme += tableBoules[i].valeur;
    }
    return somme;
}

// From rest, clicking bead 3 raises 1 to 3 and shows 3; clicking bead 2 then drops 2 to 5 and
// leaves 1. Clicking bead 6 from rest brings 6 and 7 down and shows 10.
void Tringle::cliquer(int bead) {
    if (!estBoule(bead))
        return;
    switch (etats_[bead]) {
    case Etat::bb: // rises to the beam, pushing up the lower beads above it
        for (int i = premiereBasse; i <= bead; ++i)
            etats_[i] = Etat::bh;
        break;
    case Etat::bh: // drops, taking down the lower beads below it
        for (int i = bead; i <= derniereBasse; ++i)
            etats_[i] = Etat::bb;
        break;
    case Etat::hh: // comes down to the beam, pushing down the upper bead below it
        for (int i = bead; i <= derniereHaute; ++i)
            etats_[i] = Etat::hb;
        break;
    case Etat::hb: // goes up, taking up the upper bead above it
        for (int i = bead; i >= premiereHaute; --i)
            etats_[i] = Etat::hh;
        break;
    }
}

void Tringle::montrer(int chiffre) {
    if (chiffre < 1 || chiffre > 15)
        return;
    // The cap of 2 matters for 15 alone: 15 / 5 is 3, but two upper beads and five lower ones make
    // it. 7 gives one upper bead and two lower ones.
    const int hautes = std::min(chiffre / 5, 2);
    const int basses = chiffre - 5 * hautes;
    // Bead 7 is taken before bead 6, since it is the one nearer the beam.
    for (int n = 0; n < hautes; ++n)
        etats_[derniereHaute - n] = Etat::hb;
    for (int i = premiereBasse; i < premiereBasse + basses; ++i)
        etats_[i] = Etat::bh;
}

int Boulier::valeurBoulier() const {
    int valeur = 0;
    for (Tige t : toutesLesTiges)
        valeur += valeurDePlace(t) * compterBoules(t);
    return valeur;
}

void Boulier::afficher(int nombre) {
    remettreAuRepos();
    const int unites = nombre % 10;
    const int dizaines = (nombre % 100) / 10;
    // The hundreds rod takes everything above 99: 1234 puts 12 on it, and 1999 is shown as 1599. A
    // negative number leaves the rods at rest, as montrer ignores its parts.
    const int centaines = std::min(nombre / 100, 15);
    tringle(Tige::Unites).montrer(unites);
    tringle(Tige::Dizaines).montrer(dizaines);
    tringle(Tige::Centaines).montrer(centaines);
}

void Boulier::remettreAuRepos() {
    tringles_ = {};
}

} // namespace abacus
