// The bead model: the push rule of a click, the digit table, splitting a
// number over the rods and where the beads stand.
#include "abacus/boulier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using namespace abacus;

namespace {

constexpr int hauteurBoule = 62; // height of the bead picture

// A rod whose states are stacked from the beam outward, described by how many
// beads of each deck are pushed against the beam.
struct Empilement {
    int basses; // lower beads 1..basses are up ("bh"), 0 to 5
    int hautes; // 0: none down, 1: bead 7 down ("hb"), 2: beads 7 and 6 down
    // An upper bead counts 5, so {2, 1} reads 7, and {5, 1} and {0, 2} both read 10. The digit
    // alone therefore does not identify a stacking.
    int chiffre() const { return basses + 5 * hautes; }
};

// Builds the rod bead by bead, without going through the click or the digit table.
Tringle construire(Empilement e) {
    Tringle t;
    // Bead 1 is the lower bead nearest the beam, so raising 1 to `basses` leaves no gap. In the
    // upper deck bead 7 is the nearest, and bead 6 comes down only when bead 7 is down too.
    for (int i = 1; i <= 5; ++i)
        t.setEtat(i, i <= e.basses ? Etat::bh : Etat::bb);
    t.setEtat(7, e.hautes >= 1 ? Etat::hb : Etat::hh);
    t.setEtat(6, e.hautes >= 2 ? Etat::hb : Etat::hh);
    return t;
}

// The stacking the rod shows, or nothing when its states are not stacked from the beam.
std::optional<Empilement> lireEmpilement(const Tringle& t) {
    // Compares the rod with each of the 18 stackings. Each pair builds a different rod, so at most
    // one matches. A rod with bead 6 down and bead 7 up matches none and gives nothing.
    for (int basses = 0; basses <= 5; ++basses) {
        for (int hautes = 0; hautes <= 2; ++hautes) {
            if (t == construire({basses, hautes}))
                return Empilement{basses, hautes};
        }
    }
    return std::nullopt;
}

// Six lower counts (0 to 5) times three upper counts (0 to 2) make 18 stackings.
std::vector<Empilement> toutesLesPositionsAtteignables() {
    std::vector<Empilement> v;
    for (int basses = 0; basses <= 5; ++basses)
        for (int hautes = 0; hautes <= 2; ++hautes)
            v.push_back({basses, hautes});
    return v;
}

// What a click on bead k does, as a pupil would tell it: a bead away from the
// beam goes to the beam and pushes along those between; a bead at the beam
// leaves it and takes along those farther out.
Empilement apresClic(Empilement e, int k) {
    // With two lower beads up, a click on bead 4 brings up 3 and 4 and leaves four; a click on
    // bead 2 drops it and leaves one.
    if (k <= 5) {
        const bool contreLaBarre = k <= e.basses;
        e.basses = contreLaBarre ? k - 1 : k;
    } else {
        // The same rule as below the beam, once the bead is ranked by its distance from it. With
        // both upper beads down, a click on bead 7 has rank 1 and leaves none; from none down, a
        // click on bead 6 has rank 2 and lowers both.
        const int rang = 8 - k; // bead 7 is first from the beam, bead 6 second
        const bool contreLaBarre = rang <= e.hautes;
        e.hautes = contreLaBarre ? rang - 1 : rang;
    }
    return e;
}

std::string nomTige(Tige t) {
    return std::string(prefixe(t));
}

} // namespace

// ---------------------------------------------------------------- push rule

struct CasClic {
    // The rod before the click. The expected result is not stored: the test works it out with
    // apresClic().
    Empilement depart;
    int bead;
};

class ClicSurUneTige : public ::testing::TestWithParam<CasClic> {};

// Repeats the case with each rod as the one clicked, and checks the result twice: by the stacking,
// which tells five lower beads from one upper bead, and by the count, which does not.
TEST_P(ClicSurUneTige, MovesTheBeadWithThoseInItsWayAndLeavesTheOtherRodsAlone) {
    const auto [depart, bead] = GetParam();
    const Empilement attendu = apresClic(depart, bead);
    for (Tige cliquee : toutesLesTiges) {
        SCOPED_TRACE(nomTige(cliquee));
        Boulier b;
        // The other rods hold something other than rest, so that a stray move shows.
        for (Tige t : toutesLesTiges)
            b.tringle(t) = construire(t == cliquee ? depart : Empilement{3, 1});
        // Taken after the rods are set and before the click, as the reference for the rods that
        // must not move.
        const Boulier avant = b;

        b.tringle(cliquee).cliquer(bead);

        const auto obtenu = lireEmpilement(b.tringle(cliquee));
        // ASSERT and not EXPECT, because the lines below dereference the result.
        ASSERT_TRUE(obtenu.has_value()) << "states no longer stacked from the beam";
        EXPECT_EQ(obtenu->basses, attendu.basses);
        EXPECT_EQ(obtenu->hautes, attendu.hautes);
        EXPECT_EQ(b.compterBoules(cliquee), attendu.chiffre());
        for (Tige t : toutesLesTiges) {
            if (t != cliquee) {
                EXPECT_EQ(b.tringle(t), avant.tringle(t)) << nomTige(t) << " moved";
            }
        }
    }
}

// Pairs each stacking with each bead number, so clicks at the beam and away from it are both
// covered.
std::vector<CasClic> tousLesClics() {
    std::vector<CasClic> cas;
    for (Empilement e : toutesLesPositionsAtteignables())
        for (int bead = 1; bead <= nbBoulesParTige; ++bead)
            cas.push_back({e, bead});
    return cas;
}

INSTANTIATE_TEST_SUITE_P(EveryReachableRodAndEveryBead, ClicSurUneTige,
                         ::testing::ValuesIn(tousLesClics()),
                         [](const ::testing::TestParamInfo<CasClic>& info) {
                             const CasClic& c = info.param;
                             // Gives names such as "lower2Upper1Bead4". GoogleTest wants parameter
                             // names that are unique and made of letters, digits or underscores.
                             return "lower" + std::to_string(c.depart.basses) + "Upper" +
                                    std::to_string(c.depart.hautes) + "Bead" +
                                    std::to_string(c.bead);
                         });

// One rod goes through the whole sequence, so each expected digit depends on the clicks before it.
TEST(ClicSurUneTige, SequenceOfClicksReadsAsOnARealAbacus) {
    Tringle t;
    t.cliquer(3);
    EXPECT_EQ(t.chiffre(), 3);
    t.cliquer(5);
    EXPECT_EQ(t.chiffre(), 5) << "five lower beads, not one upper bead";
    // Bead 7 alone would also read 5, so its state is checked as well.
    EXPECT_EQ(t.etat(7), Etat::hh);
    // Bead 2 is at the beam, so beads 2 to 5 drop and bead 1 stays.
    t.cliquer(2);
    EXPECT_EQ(t.chiffre(), 1);
    // Bead 6 pushes bead 7 down ahead of it: 1 + 5 + 5 = 11.
    t.cliquer(6);
    EXPECT_EQ(t.chiffre(), 11);
    t.cliquer(7);
    EXPECT_EQ(t.chiffre(), 1) << "raising bead 7 takes bead 6 up with it";
    t.cliquer(1);
    EXPECT_EQ(t, Tringle{});
}

TEST(ClicSurUneTige, BeadNumbersOutsideTheRodChangeNothing) {
    // Starts from 7 and not from rest, so that a click wrongly clearing the rod would show too.
    Tringle t = construire({2, 1});
    const Tringle avant = t;
    for (int bead : {0, 8, -1, 100})
        t.cliquer(bead);
    EXPECT_EQ(t, avant);
}

TEST(Boulier, EveryBeadCountedOnEveryRodReads1665) {
    Boulier b;
    for (Tige t : toutesLesTiges) {
        // Clicking the farthest bead of each deck brings the whole deck to the beam: 5 + 10 = 15
        // on the rod, and 1500 + 150 + 15 = 1665 over the three.
        b.tringle(t).cliquer(5);
        b.tringle(t).cliquer(6);
    }
    EXPECT_EQ(b.valeurBoulier(), 1665);
    b.remettreAuRepos();
    EXPECT_EQ(b.valeurBoulier(), 0);
}

TEST(Boulier, RodDigitsAboveNineStillCountAtTheirPlace) {
    Boulier b;
    // Twelve on the tens rod is worth 12 × 10 = 120, with the hundreds rod still at rest. The 7
    // added on the units then makes 127.
    b.tringle(Tige::Dizaines) = construire({2, 2});
    EXPECT_EQ(b.valeurBoulier(), 120);
    b.tringle(Tige::Unites) = construire({2, 1});
    EXPECT_EQ(b.valeurBoulier(), 127);
}

// -------------------------------------------------------------- digit table

struct LigneChiffre {
    int chiffre;
    // Beads missing from the two lists are expected at rest, so a row describes the whole rod.
    std::vector<int> basses; // lower beads set to "bh"
    std::vector<int> hautes; // upper beads set to "hb"
};

class TableDesChiffres : public ::testing::TestWithParam<LigneChiffre> {};

// Checks the seven states against the row before reading the digit, since a digit alone could come
// from the wrong beads.
TEST_P(TableDesChiffres, SetsExactlyTheBeadsOfItsRowAndReadsBack) {
    const LigneChiffre& ligne = GetParam();
    Tringle t;
    t.montrer(ligne.chiffre);
    for (int i = 1; i <= 5; ++i) {
        const bool haut = std::count(ligne.basses.begin(), ligne.basses.end(), i) > 0;
        EXPECT_EQ(t.etat(i), haut ? Etat::bh : Etat::bb) << "bead " << i;
    }
    for (int i = 6; i <= 7; ++i) {
        const bool bas = std::count(ligne.hautes.begin(), ligne.hautes.end(), i) > 0;
        EXPECT_EQ(t.etat(i), bas ? Etat::hb : Etat::hh) << "bead " << i;
    }
    // Digits outside 0 to 15 are expected to read as an empty rod, not as the nearest limit: 16
    // gives 0, not 15.
    const int attendu = ligne.chiffre >= 0 && ligne.chiffre <= 15 ? ligne.chiffre : 0;
    EXPECT_EQ(t.chiffre(), attendu);
}

// 5 is shown by bead 7 alone and 10 by both upper beads, with no lower bead. Bead 5 is used by the
// row for 15 and by no other.
INSTANTIATE_TEST_SUITE_P(
    DigitsAndOutOfRange, TableDesChiffres,
    ::testing::Values(
        LigneChiffre{0, {}, {}}, LigneChiffre{1, {1}, {}}, LigneChiffre{2, {1, 2}, {}},
        LigneChiffre{3, {1, 2, 3}, {}}, LigneChiffre{4, {1, 2, 3, 4}, {}}, LigneChiffre{5, {}, {7}},
        LigneChiffre{6, {1}, {7}}, LigneChiffre{7, {1, 2}, {7}}, LigneChiffre{8, {1, 2, 3}, {7}},
        LigneChiffre{9, {1, 2, 3, 4}, {7}}, LigneChiffre{10, {}, {7, 6}},
        LigneChiffre{11, {1}, {7, 6}}, LigneChiffre{12, {1, 2}, {7, 6}},
        LigneChiffre{13, {1, 2, 3}, {7, 6}}, LigneChiffre{14, {1, 2, 3, 4}, {7, 6}},
        LigneChiffre{15, {1, 2, 3, 4, 5}, {7, 6}}, LigneChiffre{16, {}, {}},
        LigneChiffre{20, {}, {}}, LigneChiffre{-1, {}, {}}, LigneChiffre{-15, {}, {}}),
    [](const ::testing::TestParamInfo<LigneChiffre>& info) {
        const int c = info.param.chiffre;
        // A minus sign is not allowed in a test name, so -15 becomes "minus15".
        return c < 0 ? "minus" + std::to_string(-c) : "digit" + std::to_string(c);
    });

// ------------------------------------------------------ showing a number

TEST(AfficherUnNombre, SplitsEveryNumberUpTo1665OverTheRods) {
    for (int n = 0; n <= 1665; ++n) {
        SCOPED_TRACE(n);
        Boulier b;
        b.afficher(n);
        // The hundreds rod takes all that is left above the tens but holds 15 at most: 1234 puts
        // 12 there, while 1665 would need 16 and gets 15.
        const int centaines = std::min(n / 100, 15);
        EXPECT_EQ(b.compterBoules(Tige::Unites), n % 10);
        EXPECT_EQ(b.compterBoules(Tige::Dizaines), n / 10 % 10);
        EXPECT_EQ(b.compterBoules(Tige::Centaines), centaines);
        // Past 1599 the capped hundreds lose a part of the number while tens and units stay: 1665
        // reads back as 1500 + 65 = 1565.
        EXPECT_EQ(b.valeurBoulier(), n <= 1599 ? n : 1500 + n % 100);
        for (Tige t : toutesLesTiges)
            EXPECT_TRUE(lireEmpilement(b.tringle(t)).has_value()) << nomTige(t);
        // Stops at the first number that fails, so that one broken rule does not report hundreds
        // of them.
        if (::testing::Test::HasFailure())
            break;
    }
}

struct CasAffichage {
    int nombre;
    int centaines, dizaines, unites;
    // What the abacus reads back, which differs from `nombre` when that does not fit on the rods.
    int valeur;
};

class AfficherHorsDuBoulier : public ::testing::TestWithParam<CasAffichage> {};

TEST_P(AfficherHorsDuBoulier, ShowsWhatTheRodsCanHold) {
    const CasAffichage& c = GetParam();
    Boulier b;
    b.afficher(c.nombre);
    EXPECT_EQ(b.compterBoules(Tige::Centaines), c.centaines);
    EXPECT_EQ(b.compterBoules(Tige::Dizaines), c.dizaines);
    EXPECT_EQ(b.compterBoules(Tige::Unites), c.unites);
    EXPECT_EQ(b.valeurBoulier(), c.valeur);
}

// Tens and units are kept when the hundreds are capped: 9999 shows 15, 9 and 9, which reads 1599,
// while 1600 falls to 1500. Negative numbers show nothing, whatever their size.
INSTANTIATE_TEST_SUITE_P(
    NumbersAtAndBeyondTheLimits, AfficherHorsDuBoulier,
    ::testing::Values(CasAffichage{1599, 15, 9, 9, 1599}, CasAffichage{1600, 15, 0, 0, 1500},
                      CasAffichage{9999, 15, 9, 9, 1599}, CasAffichage{-42, 0, 0, 0, 0},
                      CasAffichage{-1, 0, 0, 0, 0}, CasAffichage{-1599, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<CasAffichage>& info) {
        const int n = info.param.nombre;
        return n < 0 ? "minus" + std::to_string(-n) : "n" + std::to_string(n);
    });

TEST(AfficherUnNombre, NegativeNumberMovesNoBead) {
    Boulier b;
    b.afficher(-42);
    // Compares the whole abacus and not just its value, so the state of the beads counts.
    EXPECT_EQ(b, Boulier{});
}

TEST(AfficherUnNombre, ReplacesWhateverThePupilHadSet) {
    Boulier b;
    // Fills the three rods to 15 first, so showing 7 has to clear the hundreds and tens as well as
    // reset the units.
    for (Tige t : toutesLesTiges) {
        b.tringle(t).cliquer(5);
        b.tringle(t).cliquer(6);
    }
    b.afficher(7);
    Boulier attendu;
    // Built by hand and not with afficher(), so the expected abacus does not depend on the method
    // under test.
    attendu.tringle(Tige::Unites) = construire({2, 1});
    EXPECT_EQ(b, attendu);
}

// ------------------------------------------------------------ bead geometry

TEST(PositionDesBoules, FreshRodStandsAtRest) {
    const Tringle t;
    // Looks up the position for the state the rod really holds, so this checks the resting states
    // along with the coordinates.
    const auto top = [&](int bead) { return topPour(bead, t.etat(bead)); };
    EXPECT_EQ(top(6), 36);
    EXPECT_EQ(top(7), 96);
    EXPECT_EQ(top(1), 305);
    EXPECT_EQ(top(5), 545);
    EXPECT_EQ(t.chiffre(), 0);
}

TEST(PositionDesBoules, LoweredUpperBeadNeverReachesARaisedLowerBead) {
    // Tops grow downward, so top plus height is the lower edge of bead 7. The strict comparison
    // leaves at least one pixel between the decks, even with both beads at the beam.
    EXPECT_LT(topPour(7, Etat::hb) + hauteurBoule, topPour(1, Etat::bh));
}

TEST(PositionDesBoules, NoTwoBeadsOfARodOverlapByMoreThanTwoPixels) {
    for (Empilement e : toutesLesPositionsAtteignables()) {
        const Tringle t = construire(e);
        for (int i = 1; i <= nbBoulesParTige; ++i) {
            for (int j = i + 1; j <= nbBoulesParTige; ++j) {
                const int a = topPour(i, t.etat(i));
                const int b = topPour(j, t.etat(j));
                // Positive when the pictures overlap, negative when they are apart. At rest, beads
                // 6 and 7 have their tops at 36 and 96: 36 + 62 - 96 = 2, just the overlap
                // allowed.
                const int recouvrement = std::min(a, b) + hauteurBoule - std::max(a, b);
                EXPECT_LE(recouvrement, 2) << "beads " << i << " and " << j << " with " << e.basses
                                           << " lower and " << e.hautes << " upper beads counted";
            }
        }
    }
}

// ----------------------------------------------------------- names and codes

TEST(NomsDesBoules, BeadNamesLeadBackToTheirRodWhoseBeadsStandAtItsOffset) {
    struct Ligne {
        Tige tige;
        int place;
        // The rod's left edge once the frame's own 8 pixels are added: 93 stands for an offset of
        // 85, 263 for 255 and 433 for 425.
        int gaucheAvecCadreEn8;
    };
    for (const Ligne& l : {Ligne{Tige::Centaines, 100, 93}, Ligne{Tige::Dizaines, 10, 263},
                           Ligne{Tige::Unites, 1, 433}}) {
        Tige lue = Tige::Unites;
        // The name is the rod's prefix followed by a bead number, and the lookup has to find the
        // rod from it.
        ASSERT_TRUE(tigeDuNom(nomTige(l.tige) + "7", lue));
        EXPECT_EQ(lue, l.tige);
        EXPECT_EQ(valeurDePlace(l.tige), l.place);
        EXPECT_EQ(8 + decalageGauche(l.tige), l.gaucheAvecCadreEn8);
    }
    // A name that is not a bead's must be refused and leave the output as it was, which the last
    // check confirms after the three refusals.
    Tige inchangee = Tige::Dizaines;
    for (std::string nom : {"Label2", "unit", ""})
        EXPECT_FALSE(tigeDuNom(nom, inchangee)) << nom;
    EXPECT_EQ(inchangee, Tige::Dizaines);
}

TEST(CodesEtat, EachCodeReadsBackAndOnlyExactCodesAreRead) {
    for (Etat e : {Etat::bb, Etat::bh, Etat::hb, Etat::hh}) {
        // Starts from a state other than the one expected, so a lookup that returned true without
        // writing its result would fail.
        Etat lu = e == Etat::bb ? Etat::hh : Etat::bb;
        ASSERT_TRUE(etatDuCode(codeEtat(e), lu));
        EXPECT_EQ(lu, e);
    }
    Etat lu = Etat::bb;
    // Covers wrong case, a code too short, one too long, an empty one and one with an unknown
    // letter.
    for (std::string code : {"BB", "b", "bhh", "", "hx"})
        EXPECT_FALSE(etatDuCode(code, lu)) << code;
}
