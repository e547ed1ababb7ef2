// The abacus in the window: the 21 bead widgets a build makes, bead clicks with
// the mouse, the value in Label2 and the rod counters, numbers shown by the
// program, and the counters' menu entry.
#include "services/resourcenames.h"
#include "tests/support/formfixture.h"
#include "tests/support/gestes.h"
#include "ui_tform1.h"
#include "window/picturebutton.h"

#include <QAction>
#include <QLabel>
#include <QTest>

#include <ostream>
#include <set>
#include <string_view>
#include <vector>

namespace {

// What the tests expect of one rod. It is separate from abacus::Tige, which names a rod when
// calling the window.
struct Tige {
    const char* prefixe;
    int gauche;   // left edge of its beads in Panel2
    int place;    // 100, 10, 1
    int compteur; // the counter "Label<compteur>" over it
    // The box over which the counter's text is centred; centre() computes the label's left edge
    // from it.
    int boiteGauche;
    int boiteLargeur;
};

const Tige centaines{"centa", 93, 100, 8, 110, 53};
const Tige dizaines{"dizai", 263, 10, 9, 288, 40};
const Tige unites{"unite", 433, 1, 10, 465, 27};
// Hundreds, tens, units: compteurs() and UnClic pair this order with arrays of digits by index, so
// it can't be changed alone.
const Tige tiges[] = {centaines, dizaines, unites};

// Top edges of beads 1 to 7, high and low.
constexpr int topHaut[8] = {0, 250, 310, 370, 430, 490, 36, 96};
// Indexed by bead number, so place 0 is filler. A larger value is lower on the screen: bead 1 goes
// from 305 up to 250 when raised, bead 7 from 96 down to 163 when lowered.
constexpr int topBas[8] = {0, 305, 365, 425, 485, 545, 102, 163};

// State codes of beads 1 to 7 on a rod showing each digit.
const char* const codesDuChiffre[16] = {
    "bb bb bb bb bb hh hh", "bh bb bb bb bb hh hh", "bh bh bb bb bb hh hh", "bh bh bh bb bb hh hh",
    "bh bh bh bh bb hh hh", "bb bb bb bb bb hh hb", "bh bb bb bb bb hh hb", "bh bh bb bb bb hh hb",
    "bh bh bh bb bb hh hb", "bh bh bh bh bb hh hb", "bb bb bb bb bb hb hb", "bh bb bb bb bb hb hb",
    "bh bh bb bb bb hb hb", "bh bh bh bb bb hb hb", "bh bh bh bh bb hb hb", "bh bh bh bh bh hb hb",
};

// The number is written without a leading zero, "unite7", and the window's look-up is asked for
// exactly that.
QString nomBoule(const Tige& t, int i) {
    return QString::fromLatin1(t.prefixe) + QString::number(i);
}

// Checks the abacus from outside: beads are found by name, clicked with the mouse, and compared
// with the tables above by state code and by position. The checks return an AssertionResult rather
// than failing themselves, so that the calling test chooses EXPECT or ASSERT and the message still
// names the bead or label that is wrong.
class BoulierFenetre : public FormFixture {
protected:
    // The window is shown with no beads yet. A test gets them from creerLeBoulier(), or from a
    // command that enters a mode.
    void SetUp() override {
        FormFixture::SetUp();
        creerFenetre();
        form->show();
    }

    Ui::TForm1& ui() { return form->ui(); }

    // Brings the window to an exercise mode as a pupil would: placing by the
    // learning mode, writing by "Jouer" for a pupil at a writing level; none
    // is the window as it opens.
    void passerAuMode(exercises::Exercice mode) {
        if (mode == exercises::Exercice::Placer) {
            ui().BitBtn6->click();
        } else if (mode == exercises::Exercice::Ecrire) {
            gestes::jouerAuNiveau(*form, 2);
        }
        // Aucun presses nothing, so it can be asked only while no other mode has been entered. A
        // failure here leaves this helper but not the test that called it.
        ASSERT_EQ(form->etat().modeExercice, mode);
    }

    // Looked up afresh at each call, since a rebuild may replace the widgets; a pointer must not
    // be kept across one. The helpers below allow for null, when there is no such bead.
    PictureButton* boule(const Tige& t, int i) {
        return form->trouverComme<PictureButton>(nomBoule(t, i));
    }

    QLabel* compteur(const Tige& t) {
        return form->trouverComme<QLabel>(QStringLiteral("Label") + QString::number(t.compteur));
    }

    // A press and release at the bead's centre, sent straight to the widget: it arrives even if
    // something lies over the bead. The stacking is tested separately.
    void cliquer(const Tige& t, int i) {
        PictureButton* b = boule(t, i);
        ASSERT_NE(b, nullptr) << nomBoule(t, i).toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // The rod's state codes, beads 1 to 7, space-separated.
    QString codes(const Tige& t) {
        QStringList l;
        for (int i = 1; i <= 7; ++i)
            l << (boule(t, i) ? boule(t, i)->hint() : QStringLiteral("??"));
        return l.join(QLatin1Char(' '));
    }

    // Every bead of the rod stands where its state code puts it.
    ::testing::AssertionResult enPlace(const Tige& t) {
        for (int i = 1; i <= 7; ++i) {
            PictureButton* b = boule(t, i);
            if (!b)
                return ::testing::AssertionFailure() << "no bead " << nomBoule(t, i).toStdString();
            const QString code = b->hint();
            // The second letter of the code is where the bead stands, h for high and b for low;
            // the first is its group, b for beads 1 to 5 and h for 6 and 7. On the units rod, bead
            // 7 at "hb" must be at 433,163 and at "hh" at 433,96.
            const int top = code.endsWith(QLatin1Char('h')) ? topHaut[i] : topBas[i];
            if (b->geometry() != QRect(t.gauche, top, 90, 62))
                return ::testing::AssertionFailure()
                       << nomBoule(t, i).toStdString() << " (" << code.toStdString() << ") at "
                       << b->x() << "," << b->y() << " " << b->width() << "x" << b->height()
                       << ", expected " << t.gauche << "," << top << " 90x62";
        }
        return ::testing::AssertionSuccess();
    }

    // The rod shows `chiffre`: its codes, and its beads where the codes put them.
    ::testing::AssertionResult montre(const Tige& t, int chiffre) {
        // `chiffre` must be 0 to 15, the size of the table. Each raised lower bead counts 1 and
        // each lowered upper bead 5, so 7 reads "bh bh bb bb bb hh hb".
        const QString attendu = QString::fromLatin1(codesDuChiffre[chiffre]);
        if (codes(t) != attendu)
            return ::testing::AssertionFailure()
                   << t.prefixe << " reads " << codes(t).toStdString() << ", expected "
                   << attendu.toStdString() << " (" << chiffre << ")";
        // Codes and positions are checked apart because a bead could carry the right code and
        // still not have been moved.
        return enPlace(t);
    }

    // A self-sizing label holding `texte`, centred over the box.
    static ::testing::AssertionResult centre(QLabel* l, const QString& texte, int gauche,
                                             int largeur) {
        if (l->text() != texte)
            return ::testing::AssertionFailure()
                   << l->objectName().toStdString() << " reads " << l->text().toStdString()
                   << ", expected " << texte.toStdString();
        // The width is measured from the label's own text, so the check holds whatever font the
        // machine has.
        const int w = l->sizeHint().width();
        if (l->width() != w)
            return ::testing::AssertionFailure() << l->objectName().toStdString() << " is "
                                                 << l->width() << " wide, its text " << w;
        // Whole-number division: a text 31 wide over the box at 110, 53 wide, starts at 110 + 22 /
        // 2 = 121. A text wider than its box starts to the left of it: 40 over 27 gives -13 / 2 =
        // -6.
        if (l->x() != gauche + (largeur - w) / 2)
            return ::testing::AssertionFailure()
                   << l->objectName().toStdString() << " left at " << l->x() << ", expected "
                   << gauche + (largeur - w) / 2;
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult valeur(const QString& texte) {
        return centre(ui().Label2, texte, 617, 144);
    }

    ::testing::AssertionResult compteurs(int c, int d, int u) {
        // Digits as the rods show them, up to 15, not decimal digits: 15 on the hundreds rod must
        // read "1500" in its counter.
        const int chiffres[3] = {c, d, u};
        for (int k = 0; k < 3; ++k) {
            const Tige& t = tiges[k];
            auto r = centre(compteur(t), QString::number(t.place * chiffres[k]), t.boiteGauche,
                            t.boiteLargeur);
            if (!r)
                return r;
        }
        return ::testing::AssertionSuccess();
    }

    // Every widget of the window that carries a bead's name.
    std::vector<QWidget*> boulesDeLaFenetre() {
        std::vector<QWidget*> v;
        // Searches all descendants by name instead of asking for the 21 expected names, so that a
        // doubled or stray bead is counted too. Case is ignored for the same reason.
        for (QWidget* w : form->findChildren<QWidget*>()) {
            const QString n = w->objectName().toLower();
            if (n.startsWith(QLatin1String("centa")) || n.startsWith(QLatin1String("dizai")) ||
                n.startsWith(QLatin1String("unite")))
                v.push_back(w);
        }
        return v;
    }

    ::testing::AssertionResult toutAuRepos() {
        // Looks at the beads alone; the labels may still show an earlier value, as they do after a
        // rebuild.
        for (const Tige& t : tiges) {
            auto r = montre(t, 0);
            if (!r)
                return r;
        }
        return ::testing::AssertionSuccess();
    }
};

// ---- Bead clicks ----

struct CasClic {
    const char* nom;
    std::vector<int> clics; // on a rod at rest, in this order
    // Needed beside the digit, because a digit can be made in two ways: 5 is five raised lower
    // beads after {3, 5}, or bead 7 lowered after {7}.
    const char* codes;      // the rod's state codes afterwards
    int chiffre;            // what the rod shows afterwards
};

// Found by GoogleTest through the argument's type; it names the case in reports in place of a dump
// of its bytes.
void PrintTo(const CasClic& c, std::ostream* os) {
    *os << c.nom;
}
void PrintTo(const Tige& t, std::ostream* os) {
    *os << t.prefixe;
}

// In {3, 2}, bead 3 first carries 1 and 2 up with it, 3 in all; then bead 2, now at the beam,
// drops with bead 3 below it and bead 1 stays, which leaves 1. The upper beads mirror this: bead 6
// needs bead 7 out of its way to come down, and bead 7 can't go up without bead 6.
const CasClic casClics[] = {
    {"lowerBead1RisesAlone", {1}, "bh bb bb bb bb hh hh", 1},
    {"lowerBead3PushesBeads1And2UpWithIt", {3}, "bh bh bh bb bb hh hh", 3},
    {"lowerBead5ThenRaisesBeads4And5Too", {3, 5}, "bh bh bh bh bh hh hh", 5},
    {"bead2AtTheBeamDropsTakingTheBeadsBelowIt", {3, 2}, "bh bb bb bb bb hh hh", 1},
    {"bead1AtTheBeamDropsEveryLowerBead", {3, 2, 1}, "bb bb bb bb bb hh hh", 0},
    {"bead4AtTheBeamDropsBeads4And5Only", {5, 4}, "bh bh bh bb bb hh hh", 3},
    {"upperBead6PushesBead7DownWithIt", {6}, "bb bb bb bb bb hb hb", 10},
    {"upperBead7ComesDownAlone", {7}, "bb bb bb bb bb hh hb", 5},
    {"bead7AtTheBeamTakesBead6UpWithIt", {6, 7}, "bb bb bb bb bb hh hh", 0},
    {"bead6AtTheBeamGoesUpAlone", {6, 6}, "bb bb bb bb bb hh hb", 5},
    {"everyBeadCounted", {5, 6}, "bh bh bh bh bh hb hb", 15},
};

// Each click sequence runs on each rod, 3 times 11 tests, so that a rule or position wrong on a
// single rod shows.
class UnClic : public BoulierFenetre,
               public ::testing::WithParamInterface<std::tuple<Tige, CasClic>> {};

TEST_P(UnClic, MovesTheBeadAndThoseInItsWayAndRewritesValueAndCounters) {
    const Tige& tige = std::get<0>(GetParam());
    const CasClic& cas = std::get<1>(GetParam());
    // Enters the learning mode, which builds the beads; before it there are none to click.
    ui().BitBtn6->click();
    // The two other rods show 7 (bead 7 lowered, beads 1 and 2 raised).
    std::vector<const Tige*> autres;
    // Starts with 7 everywhere; the loop puts the case's digit in the place of the rod under test.
    int chiffres[3] = {7, 7, 7};
    for (int k = 0; k < 3; ++k) {
        const Tige& t = tiges[k];
        // Compared by text, since the parameter is a copy and its address would match none of the
        // array's rods.
        if (std::string_view(t.prefixe) == tige.prefixe) {
            chiffres[k] = cas.chiffre;
            continue;
        }
        autres.push_back(&t);
        // Bead 7 gives 5, then bead 2 takes bead 1 up with it and gives 2 more.
        cliquer(t, 7);
        cliquer(t, 2);
    }
    // Stored rod by rod and bead by bead; the loop after each click reads it back in the same
    // order through j.
    std::vector<QRect> avant;
    for (const Tige* t : autres)
        for (int i = 1; i <= 7; ++i)
            avant.push_back(boule(*t, i)->geometry());

    for (int k : cas.clics) {
        // The other rods are checked after each click and not just at the end, so a bead that
        // strays and comes back is still caught.
        cliquer(tige, k);
        std::size_t j = 0;
        for (const Tige* t : autres) {
            EXPECT_EQ(codes(*t), QString::fromLatin1(codesDuChiffre[7])) << t->prefixe;
            for (int i = 1; i <= 7; ++i)
                EXPECT_EQ(boule(*t, i)->geometry(), avant[j++]) << nomBoule(*t, i).toStdString();
        }
    }

    EXPECT_EQ(codes(tige), QString::fromLatin1(cas.codes));
    EXPECT_TRUE(enPlace(tige));
    // A rod above 9 carries nothing over to its neighbour: with 15 on the tens the value is 700 +
    // 150 + 7 = 857, while the tens counter reads "150".
    const int valeurAttendue = 100 * chiffres[0] + 10 * chiffres[1] + chiffres[2];
    EXPECT_TRUE(valeur(QString::number(valeurAttendue)));
    EXPECT_TRUE(compteurs(chiffres[0], chiffres[1], chiffres[2]));
    EXPECT_TRUE(fakes.dialogs.errors.isEmpty());
}

// Names come out as "centa_upperBead7ComesDownAlone". GoogleTest wants them unique and made of
// letters, digits and underscores, which the rod's prefix ensures across the three rods.
INSTANTIATE_TEST_SUITE_P(Apprentissage, UnClic,
                         ::testing::Combine(::testing::ValuesIn(tiges),
                                            ::testing::ValuesIn(casClics)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).prefixe) + "_" +
                                    std::get<1>(info.param).nom;
                         });

TEST_F(BoulierFenetre, EveryBeadCountedOnEveryRodReads1665) {
    ui().BitBtn6->click();
    for (const Tige& t : tiges) {
        // Two clicks fill a rod: bead 5 pushes the four above it up, bead 6 pushes bead 7 down.
        // That is 5 + 10 = 15 a rod, and 1500 + 150 + 15 = 1665.
        cliquer(t, 5);
        cliquer(t, 6);
    }
    for (const Tige& t : tiges)
        EXPECT_TRUE(montre(t, 15));
    EXPECT_TRUE(valeur(QStringLiteral("1665")));
    EXPECT_EQ(compteur(centaines)->text(), QStringLiteral("1500"));
    EXPECT_EQ(compteur(dizaines)->text(), QStringLiteral("150"));
    EXPECT_EQ(compteur(unites)->text(), QStringLiteral("15"));
    EXPECT_TRUE(compteurs(15, 15, 15));
}

TEST_F(BoulierFenetre, LoweringTensBead7AloneReads50) {
    ui().BitBtn6->click();
    cliquer(dizaines, 7);
    // One upper bead counts 5 of its rod's place, here 5 times 10; the other two rods must not
    // have moved.
    EXPECT_TRUE(montre(dizaines, 5));
    EXPECT_TRUE(montre(centaines, 0));
    EXPECT_TRUE(montre(unites, 0));
    EXPECT_TRUE(valeur(QStringLiteral("50")));
    EXPECT_TRUE(compteurs(0, 5, 0));
}

TEST_F(BoulierFenetre, AClickOnTheBareFramePictureMovesNoBead) {
    ui().BitBtn6->click();
    // A rod already at 3 shows both failures: a click that moves a bead, and one that puts the rod
    // back at rest.
    cliquer(unites, 3);
    QTest::mouseClick(ui().Image1, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(montre(unites, 3));
    EXPECT_TRUE(valeur(QStringLiteral("3")));
}

// ---- The bead widgets a build makes ----

TEST_F(BoulierFenetre, TheFirstBuildMakes21BeadsAtRestWithNameTagHintSizeAndPicture) {
    EXPECT_EQ(form->etat().nbBoules, 0);
    EXPECT_TRUE(boulesDeLaFenetre().empty());
    form->creerLeBoulier();
    // The count is per rod: 7 here stands for 21 widgets on the three rods.
    EXPECT_EQ(form->etat().nbBoules, 7);
    EXPECT_EQ(boulesDeLaFenetre().size(), 21u);

    // Both pictures are brought to one pixel format before they are compared; QImage's equality
    // would otherwise depend on how each happens to be stored.
    const QImage image = form->resources()
                             .pixmap(res::boule)
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(image.size(), QSize(90, 62));
    for (const Tige& t : tiges) {
        for (int i = 1; i <= 7; ++i) {
            SCOPED_TRACE(nomBoule(t, i).toStdString());
            PictureButton* b = boule(t, i);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->objectName(), nomBoule(t, i));
            EXPECT_EQ(b->parentWidget(), ui().Panel2);
            // The tag is the bead's number on its own rod, so the same seven tags occur on each of
            // the three.
            EXPECT_EQ(b->tag(), i);
            EXPECT_EQ(b->hint(), i <= 5 ? QStringLiteral("bb") : QStringLiteral("hh"));
            // The hint holds the state code, which the program works with; as a tooltip it would
            // show up under the pupil's pointer.
            EXPECT_TRUE(b->toolTip().isEmpty());
            EXPECT_EQ(b->geometry(), QRect(t.gauche, i <= 5 ? topBas[i] : topHaut[i], 90, 62));
            EXPECT_FALSE(b->isHidden());
            EXPECT_EQ(b->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                      image);
        }
    }
    // No leading zero in the names.
    EXPECT_EQ(form->trouver(QStringLiteral("unite07")), nullptr);
    EXPECT_EQ(form->trouver(QStringLiteral("dizai01")), nullptr);
}

TEST_F(BoulierFenetre, BeadsLieOverThePicturesLabelsAndShapesAndUnderTheButtonsAndAnswerField) {
    form->creerLeBoulier();
    form->creerLeBoulier(); // a rebuild keeps the same stacking
    // Qt keeps sibling widgets in stacking order, the last on top, so comparing indices compares
    // what covers what.
    const QObjectList& enfants = ui().Panel2->children();
    auto indice = [&](QWidget* w) { return enfants.indexOf(w); };
    QWidget* dessous[] = {ui().Image1, ui().CommenceImg, ui().Label2, ui().Label6, ui().Label8,
                          ui().Label9, ui().Label10,     ui().Shape1, ui().Shape2};
    QWidget* dessus[] = {ui().BitBtn5, ui().Button2, ui().Edit1, ui().Button3};
    for (const Tige& t : tiges) {
        for (int i = 1; i <= 7; ++i) {
            PictureButton* b = boule(t, i);
            const int k = indice(b);
            // A bead that is no direct child of the panel gives -1, which would pass the
            // comparisons with the widgets above it.
            ASSERT_GE(k, 0);
            for (QWidget* w : dessous)
                EXPECT_GT(k, indice(w))
                    << nomBoule(t, i).toStdString() << " under " << w->objectName().toStdString();
            for (QWidget* w : dessus)
                EXPECT_LT(k, indice(w))
                    << nomBoule(t, i).toStdString() << " over " << w->objectName().toStdString();
            // The pointer over the middle of a bead is over the bead, not the frame.
            EXPECT_EQ(ui().Panel2->childAt(b->geometry().center()), b)
                << nomBoule(t, i).toStdString();
        }
    }
}

TEST_F(BoulierFenetre, ARebuildPutsEveryBeadAtRestAndLeavesValueAndCountersAsTheyWere) {
    ui().BitBtn6->click();
    // Shows the counters, so that the last check can tell whether a rebuild hides them.
    ui().MenuItem10->trigger();
    for (const Tige& t : tiges) {
        // Bead 4 raises four and bead 7 adds 5: 9 on each rod, a value that rods at rest can't be
        // mistaken for.
        cliquer(t, 4);
        cliquer(t, 7);
    }
    ASSERT_TRUE(valeur(QStringLiteral("999")));
    const QRect label2 = ui().Label2->geometry();
    const QRect label8 = ui().Label8->geometry();
    const QRect label10 = ui().Label10->geometry();

    form->creerLeBoulier();

    EXPECT_TRUE(toutAuRepos());
    EXPECT_EQ(boulesDeLaFenetre().size(), 21u);
    // After a rebuild the beads stand at 0 while the labels keep 999. Code that needs them to
    // agree has to rewrite the labels itself, or show a number with afficherNombre().
    EXPECT_EQ(ui().Label2->text(), QStringLiteral("999"));
    EXPECT_EQ(ui().Label2->geometry(), label2);
    EXPECT_EQ(ui().Label8->text(), QStringLiteral("900"));
    EXPECT_EQ(ui().Label9->text(), QStringLiteral("90"));
    EXPECT_EQ(ui().Label10->text(), QStringLiteral("9"));
    EXPECT_EQ(ui().Label8->geometry(), label8);
    EXPECT_EQ(ui().Label10->geometry(), label10);
    EXPECT_FALSE(ui().Label8->isHidden());
}

TEST_F(BoulierFenetre, AThousandRebuildsLeaveExactly21BeadsAndNoOtherObject) {
    form->creerLeBoulier();
    // Counted after the first build, so any growth comes from the rebuilds. The test runs no event
    // loop between them: old beads merely queued for deletion would still be counted as children.
    const qsizetype objets = form->findChildren<QObject*>().size();
    for (int n = 0; n < 1000; ++n)
        form->creerLeBoulier();
    EXPECT_EQ(form->findChildren<QObject*>().size(), objets);
    const std::vector<QWidget*> boules = boulesDeLaFenetre();
    EXPECT_EQ(boules.size(), 21u);
    // Distinct names rule out one bead made twice in the place of another.
    std::set<QString> noms;
    for (QWidget* w : boules)
        noms.insert(w->objectName());
    EXPECT_EQ(noms.size(), 21u);
    EXPECT_TRUE(toutAuRepos());
}

// ---- Whether beads answer clicks ----

struct CasMode {
    const char* nom;
    // The mode when creerLeBoulier() is called, then the mode when the bead is clicked; where they
    // are equal, no change is made in between.
    exercises::Exercice modeALaConstruction;
    exercises::Exercice modeAuClic;
    bool repondent;
};

void PrintTo(const CasMode& c, std::ostream* os) {
    *os << c.nom;
}

constexpr auto aucun = exercises::Exercice::Aucun;
constexpr auto placer = exercises::Exercice::Placer;
constexpr auto ecrire = exercises::Exercice::Ecrire;

const CasMode casModes[] = {
    {"builtBeforeAnyLevel", aucun, aucun, true},
    {"builtWhilePlacing", placer, placer, true},
    {"builtWhileWriting", ecrire, ecrire, false},
    // Every change of mode builds the beads again, under the new mode's rule.
    {"builtWhileWritingThenPlacing", ecrire, placer, true},
    {"builtWhilePlacingThenWriting", placer, ecrire, false},
};

class ModeDesBoules : public BoulierFenetre, public ::testing::WithParamInterface<CasMode> {};

TEST_P(ModeDesBoules, DecidesWhetherEveryBeadAnswersClicks) {
    const CasMode& cas = GetParam();
    for (const Tige& t : tiges) {
        for (int i = 1; i <= 7; ++i) {
            SCOPED_TRACE(nomBoule(t, i).toStdString());
            // The whole sequence is repeated for each of the 21 beads, so that each click meets a
            // rod at rest and doesn't depend on the click before.
            passerAuMode(cas.modeALaConstruction);
            form->creerLeBoulier();
            if (cas.modeAuClic != cas.modeALaConstruction)
                passerAuMode(cas.modeAuClic);
            // A rebuild leaves the value as it was, so the text is reset by hand; otherwise the
            // value from the previous bead would be mistaken for an answer to this click.
            ui().Label2->setText(QStringLiteral("0"));
            // Taken after the last change of mode, which builds the beads again.
            const QRect avant = boule(t, i)->geometry();
            cliquer(t, i);
            if (cas.repondent) {
                // From rest the bead clicked always moves, whatever it pushes along: a lower one
                // rises to "bh", an upper one comes down to "hb".
                EXPECT_EQ(boule(t, i)->hint(),
                          i <= 5 ? QStringLiteral("bh") : QStringLiteral("hb"));
                EXPECT_NE(boule(t, i)->geometry(), avant);
                EXPECT_NE(ui().Label2->text(), QStringLiteral("0"));
            } else {
                // Checks all three rods and not just the bead clicked, since a click could move a
                // neighbour.
                EXPECT_TRUE(toutAuRepos());
                EXPECT_EQ(ui().Label2->text(), QStringLiteral("0"));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Construction, ModeDesBoules, ::testing::ValuesIn(casModes),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(BoulierFenetre, ANumberShownAtAWritingLevelCannotBeChangedWithTheMouse) {
    passerAuMode(exercises::Exercice::Ecrire);
    // The program can still move the beads where the mouse can't: 3 tens are three raised beads, 7
    // units are bead 7 lowered and two raised.
    form->afficherNombre(37);
    for (const Tige& t : tiges)
        for (int i = 1; i <= 7; ++i)
            cliquer(t, i);
    EXPECT_TRUE(montre(centaines, 0));
    EXPECT_TRUE(montre(dizaines, 3));
    EXPECT_TRUE(montre(unites, 7));
    EXPECT_TRUE(valeur(QStringLiteral("37")));
}

// ---- Numbers shown by the program ----

TEST_F(BoulierFenetre, EveryNumberFrom0To1665IsShownByBeadsLabelAndCounters) {
    for (int n = 0; n <= 1665; ++n) {
        SCOPED_TRACE(n);
        form->afficherNombre(n);
        // The hundreds rod takes all it can, up to 15, and the rest is plain digits: 1234 gives
        // 12, 3, 4. From 1600 the rod stays at 15, so 1665 gives 15, 6, 5 while the label still
        // reads 1665.
        const int c = std::min(n / 100, 15), d = n / 10 % 10, u = n % 10;
        ASSERT_TRUE(montre(centaines, c));
        ASSERT_TRUE(montre(dizaines, d));
        ASSERT_TRUE(montre(unites, u));
        ASSERT_TRUE(valeur(QString::number(n)));
        ASSERT_TRUE(compteurs(c, d, u));
    }
    // Showing over sixteen hundred numbers in turn must have added no bead.
    EXPECT_EQ(boulesDeLaFenetre().size(), 21u);
}

struct CasNombre {
    const char* nom;
    int nombre;
    // Written out rather than computed as in the test above, because that formula doesn't cover a
    // negative number: -42 leaves the rods at 0 and appears in the label alone.
    int centaines, dizaines, unites;
    const char* texte;
};

void PrintTo(const CasNombre& c, std::ostream* os) {
    *os << c.nom;
}

const CasNombre casNombres[] = {
    {"zero", 0, 0, 0, 0, "0"},         {"seven", 7, 0, 0, 7, "7"},
    {"fifty", 50, 0, 5, 0, "50"},      {"n1599", 1599, 15, 9, 9, "1599"},
    {"n1600", 1600, 15, 0, 0, "1600"}, {"n9999", 9999, 15, 9, 9, "9999"},
    {"minus42", -42, 0, 0, 0, "-42"},
};

class NombreMontre : public BoulierFenetre, public ::testing::WithParamInterface<CasNombre> {};

TEST_P(NombreMontre, ReplacesWhateverThePupilSet) {
    const CasNombre& cas = GetParam();
    ui().BitBtn6->click();
    // The pupil's beads make 10 hundreds, 3 tens and 5 units, 1035, so no rod starts at rest and a
    // rod that must show 0 has to be cleared.
    cliquer(centaines, 6);
    cliquer(dizaines, 3);
    cliquer(unites, 5);
    form->afficherNombre(cas.nombre);
    EXPECT_TRUE(montre(centaines, cas.centaines));
    EXPECT_TRUE(montre(dizaines, cas.dizaines));
    EXPECT_TRUE(montre(unites, cas.unites));
    EXPECT_TRUE(valeur(QString::fromLatin1(cas.texte)));
    EXPECT_TRUE(compteurs(cas.centaines, cas.dizaines, cas.unites));
    // Shown in the learning mode, the number can be changed with the mouse.
    cliquer(unites, 5);
    // Fourteen characters are the five lower codes with their spaces; the upper ones depend on the
    // case. The units shown are 0 to 9, which never raise bead 5, so the click always finds it
    // down and lifts all five.
    EXPECT_EQ(codes(unites).left(14), QStringLiteral("bh bh bh bh bh"));
}

INSTANTIATE_TEST_SUITE_P(Nombres, NombreMontre, ::testing::ValuesIn(casNombres),
                         [](const auto& info) { return std::string(info.param.nom); });

// ---- The counters' menu entry ----

TEST_F(BoulierFenetre, TheCountersEntryDoesNothingBeforeTheFirstBuild) {
    // With no beads there are no values to show, so the counters stay hidden, and the entry must
    // not build the abacus as a side effect.
    ui().MenuItem10->trigger();
    EXPECT_TRUE(ui().Label8->isHidden());
    EXPECT_TRUE(ui().Label9->isHidden());
    EXPECT_TRUE(ui().Label10->isHidden());
    EXPECT_EQ(form->etat().nbBoules, 0);
    EXPECT_TRUE(fakes.dialogs.errors.isEmpty());
}

TEST_F(BoulierFenetre, TheCountersEntryShowsCurrentValuesThenHidesAndPlayHidesThemAgain) {
    ui().BitBtn6->click();
    cliquer(centaines, 2);
    cliquer(unites, 7);
    // A rebuild and a rod set by the program leave the counters' old texts:
    // the entry must refresh them.
    form->creerLeBoulier();
    // Moves the tens beads without touching the labels: the rods now hold 0, 3, 0 while the
    // hundreds counter still reads "200" from the click on bead 2.
    form->montrerBoules(abacus::Tige::Dizaines, 3);
    ASSERT_EQ(ui().Label8->text(), QStringLiteral("200"));
    ASSERT_TRUE(ui().Label8->isHidden());

    ui().MenuItem10->trigger();
    for (QLabel* l : {ui().Label8, ui().Label9, ui().Label10})
        EXPECT_FALSE(l->isHidden()) << l->objectName().toStdString();
    // The texts are recomputed from the beads when the counters appear: "0", "30", "0".
    EXPECT_TRUE(compteurs(0, 3, 0));

    ui().MenuItem10->trigger();
    for (QLabel* l : {ui().Label8, ui().Label9, ui().Label10})
        EXPECT_TRUE(l->isHidden()) << l->objectName().toStdString();

    // Shown once more, since jouer() has to find visible counters for the last check to mean
    // anything.
    ui().MenuItem10->trigger();
    ASSERT_FALSE(ui().Label8->isHidden());
    form->jouer();
    for (QLabel* l : {ui().Label8, ui().Label9, ui().Label10})
        EXPECT_TRUE(l->isHidden()) << l->objectName().toStdString();
}

} // namespace
