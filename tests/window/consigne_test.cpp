// The instruction's picture: at every level a number of the level's range,
// written in the box and set on the little abacus with the game's bead
// pictures exactly as the abacus model sets it.
#include "abacus/boulier.h"
#include "exercises/niveaux.h"
#include "tests/support/formfixture.h"
#include "tests/support/gestes.h"
#include "ui_tform1.h"
#include "window/ecranconsigne.h"

#include <QImage>
#include <string>
#include <vector>

namespace {

class ImageConsigne : public FormFixture {
protected:
    // The bead picture's magenta, unlike the screen's cream, the rods' green,
    // the frame's teal and the box's colours.
    static bool magenta(const QColor& c) {
        return c.red() > 100 && c.blue() > 80 && c.green() < 90;
    }
};

TEST_F(ImageConsigne, EveryLevelShowsANumberOfItsRangeSetAsTheGameSetsIt) {
    ouvrir();
    for (int niveau = 1; niveau <= exercises::nbNiveaux; ++niveau) {
        SCOPED_TRACE(niveau);
        gestes::jouerAuNiveau(*form, niveau);
        const EcranConsigne* ecran = form->ecranConsigne();
        ASSERT_FALSE(ecran->isHidden());
        const exercises::LigneNiveau& ligne = exercises::ligneNiveau(niveau);
        const int n = ecran->nombre();
        EXPECT_GE(n, ligne.nombreMin);
        EXPECT_LE(n, ligne.nombreMax);

        // The beads where the model puts them for n, and no bead where it
        // does not: each bead's two places are looked at on the picture.
        abacus::Boulier attendu;
        attendu.afficher(n);
        EXPECT_EQ(attendu.valeurBoulier(), n);
        std::vector<QRectF> occupees;
        for (abacus::Tige t : abacus::toutesLesTiges)
            for (int i = 1; i <= abacus::nbBoulesParTige; ++i)
                occupees.push_back(ecran->placeBoule(t, i, attendu.tringle(t).etat(i)));
        const QImage image = const_cast<EcranConsigne*>(ecran)->grab().toImage();
        for (abacus::Tige t : abacus::toutesLesTiges)
            for (int i = 1; i <= abacus::nbBoulesParTige; ++i) {
                const bool basse = i <= 5;
                for (abacus::Etat e : {basse ? abacus::Etat::bb : abacus::Etat::hh,
                                       basse ? abacus::Etat::bh : abacus::Etat::hb}) {
                    const QPointF milieu = ecran->placeBoule(t, i, e).center() + QPointF(0, 2);
                    bool occupee = false;
                    for (const QRectF& r : occupees)
                        occupee = occupee || r.adjusted(4, 4, -4, -4).contains(milieu);
                    EXPECT_EQ(magenta(image.pixelColor(milieu.toPoint())), occupee)
                        << "rod " << int(t) << " bead " << i << " state "
                        << std::string(abacus::codeEtat(e)) << " for " << n;
                }
            }
    }
}

} // namespace
