// What a pupil reads at any size: the level's instruction and the series'
// result shown big inside the play area, measured on the rendered screen at a
// netbook's, a whiteboard's and a 4K board's size; and the buttons, menus and
// boxes around the play area growing with it.
#include "tests/support/cas.h"
#include "tests/support/formfixture.h"
#include "tests/support/gestes.h"
#include "ui_tform1.h"
#include "window/ecranconsigne.h"
#include "window/ecranfin.h"
#include "window/tailles.h"
#include "window/vueechelle.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <ostream>
#include <string>

namespace {

struct Ecran {
    const char* nom;
    QSize fenetre; // the window, menu bar included
};

const Ecran ecrans[] = {
    {"netbook_1024x600", {1024, 600}},
    {"whiteboard_1920x1080", {1920, 1080}},
    {"board4k_3840x2160", {3840, 2160}},
};

// About a centimetre on a board 1.8 m wide showing this many pixels across.
int centimetre(const QSize& fenetre) {
    return fenetre.width() / 180;
}

class GrandsEcrans : public FormFixture, public ::testing::WithParamInterface<Ecran> {
protected:
    // Zoé at `niveau`, "Jouer" pressed, in a window of the size asked.
    void jouer(int niveau) {
        eleve(QStringLiteral("Zoé"), niveau);
        creerFenetre();
        form->resize(GetParam().fenetre);
        form->show();
        QCoreApplication::processEvents();
        choisir(QStringLiteral("Zoé"));
        ui().BitBtn1->click();
        QCoreApplication::processEvents();
    }

    // A series played to its end with `points` right answers.
    void finir(int niveau, int points) {
        jouer(niveau);
        form->ecranConsigne()->armer();
        form->ecranConsigne()->fermer();
        commencer();
        gestes::marquer(*form, points);
        for (int i = 0; i < 100; ++i)
            form->Timer2Timer();
        QCoreApplication::processEvents();
    }

    QImage rendu() const {
        QWidget* vue = form->vue()->viewport();
        QImage image(vue->size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        vue->render(&image);
        return image;
    }

    // Where a widget of the play area is on the screen, in the view's pixels.
    QRect surEcran(const QWidget* w) const {
        return QRect(form->vue()->versVue(w, QPointF(0, 0)),
                     form->vue()->versVue(w, QPointF(w->width(), w->height())) - QPoint(1, 1));
    }

    // The height in pixels of the tallest line of text in the big screens'
    // colour inside the label, measured on the picture of the screen.
    int hauteurTexte(const QImage& image, const QLabel* label) const {
        const QColor c = EcranGrand::couleurTexte;
        const QRect r = surEcran(label).intersected(image.rect());
        int meilleure = 0;
        int suite = 0;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            bool encre = false;
            for (int x = r.left(); x <= r.right() && !encre; ++x) {
                const QRgb p = image.pixel(x, y);
                encre = std::abs(qRed(p) - c.red()) + std::abs(qGreen(p) - c.green()) +
                            std::abs(qBlue(p) - c.blue()) <
                        90;
            }
            suite = encre ? suite + 1 : 0;
            meilleure = std::max(meilleure, suite);
        }
        return meilleure;
    }

    // The text heights a pupil must be able to read: at least 24 px on a
    // netbook, and growing with the play area.
    int minimum(int design) const { return std::max(24, qRound(design * form->vue()->echelle())); }

    // The big button: visible, whole on the screen, at least a finger's size.
    void boutonAtteignable(const QPushButton* b) {
        const QRect r = surEcran(b);
        EXPECT_TRUE(QRect(QPoint(0, 0), form->vue()->viewport()->size()).contains(r));
        EXPECT_GE(r.height(), std::max(40, 3 * centimetre(GetParam().fenetre)));
    }
};

void PrintTo(const Ecran& e, std::ostream* os) {
    *os << e.nom;
}

TEST_P(GrandsEcrans, TheInstructionIsBigAndWholeOnTheScreen) {
    for (int niveau : {1, 2}) {
        SCOPED_TRACE(niveau);
        jouer(niveau);
        const EcranConsigne* ecran = form->ecranConsigne();
        ASSERT_FALSE(ecran->isHidden());
        const QImage image = rendu();
        const int mots = hauteurTexte(image, ecran->mots());
        RecordProperty("consigne_" + std::to_string(niveau) + "_px", mots);
        EXPECT_GE(mots, minimum(30)) << ecran->texte().toStdString();
        // The words are all shown: the label's text fits its box.
        EXPECT_LE(ecran->mots()->heightForWidth(ecran->mots()->width()), ecran->mots()->height());
        boutonAtteignable(ecran->bouton());
    }
}

struct Resultat {
    const char* nom;
    int niveau;
    int points;
};

TEST_P(GrandsEcrans, TheResultIsBigAndWholeOnTheScreen) {
    for (const Resultat& r : {Resultat{"passed", 1, 21}, Resultat{"not_yet", 2, 3}}) {
        SCOPED_TRACE(r.nom);
        finir(r.niveau, r.points);
        const EcranFin* ecran = form->ecranFin();
        ASSERT_FALSE(ecran->isHidden());
        EXPECT_EQ(ecran->score()->text(), QString::number(r.points));
        const QImage image = rendu();
        const int titre = hauteurTexte(image, ecran->titre());
        const int suite = hauteurTexte(image, ecran->suite());
        const int score = hauteurTexte(image, ecran->score());
        RecordProperty(std::string(r.nom) + "_titre_px", titre);
        RecordProperty(std::string(r.nom) + "_suite_px", suite);
        RecordProperty(std::string(r.nom) + "_score_px", score);
        EXPECT_GE(titre, minimum(30));
        EXPECT_GE(suite, minimum(26));
        // The score, far bigger than the words.
        EXPECT_GE(score, 3 * minimum(30));
        for (const QLabel* l : {ecran->titre(), ecran->suite()})
            EXPECT_LE(l->heightForWidth(l->width()), l->height()) << l->text().toStdString();
        boutonAtteignable(ecran->bouton());
    }
}

// "La réponse", "La suite" and "Sortie", the menu bar and its menus, and the
// boxes: their text on the screen grows with the play area.
TEST_P(GrandsEcrans, ButtonsMenusAndBoxesGrowWithThePlayArea) {
    jouer(1);
    const qreal s = form->vue()->echelle();
    const int cm = centimetre(GetParam().fenetre);
    for (QPushButton* b : {ui().Button2, ui().BitBtn5, ui().Button3}) {
        b->ensurePolished();
        EXPECT_GE(b->font().pixelSize() * s, 20) << b->text().toStdString();
        EXPECT_GE(surEcran(b).height(), std::max(40, 3 * cm)) << b->text().toStdString();
    }

    QMenuBar* barre = form->menuBar();
    const qreal grandeur = std::max<qreal>(1.0, s);
    EXPECT_GE(barre->font().pixelSize(), qRound(14 * grandeur));
    EXPECT_GE(barre->height(), std::max(2 * cm, qRound(18 * grandeur)));
    for (QMenu* menu : barre->findChildren<QMenu*>()) {
        EXPECT_EQ(menu->font().pixelSize(), barre->font().pixelSize())
            << menu->title().toStdString();
        // Each entry is a finger's height.
        for (QAction* a : menu->actions()) {
            if (a->isSeparator())
                continue;
            EXPECT_GE(menu->actionGeometry(a).height(), std::max(2 * cm, qRound(18 * grandeur)))
                << a->text().toStdString();
        }
    }

    // The boxes of the game as the real dialog service builds them.
    QMessageBox boite(QMessageBox::NoIcon, QStringLiteral("Tarvelo CE1"),
                      QStringLiteral("Tu n'as rien écrit."), QMessageBox::Ok, form.get());
    tailles::agrandirBoite(boite, tailles::echelleDe(form.get()));
    boite.ensurePolished();
    EXPECT_GE(boite.font().pixelSize(), qRound(20 * grandeur));
    for (QAbstractButton* b : boite.buttons()) {
        EXPECT_GE(b->minimumSizeHint().expandedTo(b->minimumSize()).height(),
                  std::max(3 * cm, qRound(40 * grandeur)));
    }
}

INSTANTIATE_TEST_SUITE_P(Tailles, GrandsEcrans, ::testing::ValuesIn(ecrans), cas::nomDuCas);

} // namespace
