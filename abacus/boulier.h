// The bead model of the three-rod abacus: rods, the bead table, state codes,
// the push rule of a click and the digit table. Plain data, no widget: the
// window's bead images mirror what this model says.
#pragma once

#include <array>
#include <string_view>

namespace abacus {

// Rods in the order the window builds them: units, tens, hundreds.
enum class Tige { Unites, Dizaines, Centaines };
inline constexpr std::array<Tige, 3> toutesLesTiges{Tige::Unites, Tige::Dizaines, Tige::Centaines};

inline constexpr int nbBoulesParTige = 7;
inline constexpr int largeurBoule = 90; // pixels, as the bead picture

// "unite", "dizai", "centa": the first five letters of every bead widget's name.
std::string_view prefixe(Tige tige);
// The rod of a bead widget's name ("unite3" -> Unites); false when it has no rod prefix.
bool tigeDuNom(std::string_view nom, Tige& tige);
int valeurDePlace(Tige tige);  // 1, 10, 100
int decalageGauche(Tige tige); // left edge of the rod's beads from the frame's left edge

struct LigneBoule {
    int valeur;  // 1: lower deck, 5: upper deck
    int topHaut; // top edge in the play panel, high position
    int topBas;  // top edge in the play panel, low position
};
// Indexed by bead number 1 to 7; row 0 is unused.
extern const std::array<LigneBoule, 8> tableBoules;

// Two letters: deck ('b' lower, 'h' upper), then position ('b' low, 'h' high).
enum class Etat { bb, bh, hb, hh };
std::string_view codeEtat(Etat etat);
bool etatDuCode(std::string_view code, Etat& etat);
bool estCompte(Etat etat);        // pushed against the beam: "bh" or "hb"
Etat etatAuRepos(int bead);       // "bb" for beads 1-5, "hh" for 6-7
int topPour(int bead, Etat etat); // topBas for "bb"/"hb", topHaut for "bh"/"hh"

// The seven beads of one rod.
class Tringle {
public:
    Tringle(); // every bead at rest: shows 0
    Etat etat(int bead) const { return etats_[bead]; }
    void setEtat(int bead, Etat e) { etats_[bead] = e; }
    int chiffre() const; // 0 to 15: the digit the rod shows
    // The push rule: the clicked bead moves and takes along the beads in its way.
    void cliquer(int bead);
    // Sets beads by the digit table; 0, negative or above 15 sets nothing.
    // Never sets a bead back to rest: expects a rod at rest.
    void montrer(int chiffre);
    bool operator==(const Tringle&) const = default;

private:
    std::array<Etat, 8> etats_; // index 0 unused
};

// The whole abacus: three rods.
class Boulier {
public:
    Tringle& tringle(Tige t) { return tringles_[static_cast<int>(t)]; }
    const Tringle& tringle(Tige t) const { return tringles_[static_cast<int>(t)]; }
    int compterBoules(Tige t) const { return tringle(t).chiffre(); }
    int valeurBoulier() const; // 0 to 1665
    // Splits a number into rods (hundreds capped at 15) and shows it on a fresh abacus.
    void afficher(int nombre);
    void remettreAuRepos();
    bool operator==(const Boulier&) const = default;

private:
    std::array<Tringle, 3> tringles_;
};

} // namespace abacus
