// The pupils' pictures on the welcome screen, offscreen: beside each name of
// the roster and beside the name chosen, the picture a new pupil is given, and
// a long roster on a netbook's screen that a finger or a pen scrolls.
#include "players/imageseleves.h"
#include "tests/support/formfixture.h"
#include "ui_tform1.h"
#include "window/imageseleves.h"
#include "window/imagesnettes.h"
#include "window/tailles.h"
#include "window/vueechelle.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QScroller>

#include <gtest/gtest.h>

namespace {

const QByteArray six("oui\n1\nMaju\n4\n1\n26\n");

class ImagesAccueil : public FormFixture {
protected:
    // A pupil with her parameters file; `image` empty: a file without the line.
    void eleveAvecImage(const QString& nom, const QByteArray& image) {
        eleve(nom, 2);
        ecrireFichier(QStringLiteral("Eleves/ZRKT1/Param/%1.param").arg(nom),
                      image.isEmpty() ? six : six + "image=" + image + "\n");
    }
    QComboBox* roster() { return ui().ComboBox1; }
    int ligne(const QString& nom) { return roster()->findText(nom); }
    // The picture's pixels as the roster's list paints it.
    static QImage dessin(const QIcon& icone) { return icone.pixmap(48, 48).toImage(); }
};

} // namespace

TEST_F(ImagesAccueil, EachNameOfTheRosterHasItsOwnPictureBesideIt) {
    eleveAvecImage("Zoé", "chat");
    eleveAvecImage("Léo", "fusee");
    eleveAvecImage("Anna", "");         // from before the pictures
    eleveAvecImage("Bruno", "licorne"); // a picture this version does not have
    ouvrir();

    for (const char* nom : {"Zoé", "Léo"}) {
        const QIcon icone = roster()->itemIcon(ligne(QString::fromUtf8(nom)));
        ASSERT_FALSE(icone.isNull()) << nom;
        EXPECT_FALSE(dessin(icone).isNull());
    }
    EXPECT_NE(dessin(roster()->itemIcon(ligne("Zoé"))), dessin(roster()->itemIcon(ligne("Léo"))));
    EXPECT_TRUE(roster()->itemIcon(ligne("Anna")).isNull());
    EXPECT_TRUE(roster()->itemIcon(ligne("Bruno")).isNull());
    // A screen reader says the picture with the name.
    EXPECT_EQ(roster()->itemData(ligne("Léo"), Qt::AccessibleTextRole).toString(),
              QStringLiteral("Léo (fusée)"));
    EXPECT_EQ(roster()->itemData(ligne("Anna"), Qt::AccessibleTextRole).toString(),
              QStringLiteral("Anna"));
    // Large enough for a child, in the box and in its list.
    EXPECT_GE(roster()->iconSize().height(), 48);
    EXPECT_GE(roster()->view()->iconSize().height(), 48);
}

TEST_F(ImagesAccueil, ThePictureOfThePupilChosenShowsBesideHerNameInTheBox) {
    eleveAvecImage("Zoé", "chat");
    eleveAvecImage("Léo", "fusee");
    ouvrir();
    // Nobody chosen: the prompt, and no picture.
    EXPECT_EQ(roster()->currentIndex(), -1);

    choisir("Léo");
    EXPECT_EQ(roster()->currentText(), QStringLiteral("Léo"));
    EXPECT_FALSE(roster()->itemIcon(roster()->currentIndex()).isNull());
    // The name's field leaves room for the picture on its left.
    EXPECT_GE(roster()->lineEdit()->geometry().left(), roster()->iconSize().width());

    // The pupil typing her name whole finds her picture too.
    roster()->setCurrentIndex(-1);
    roster()->setEditText(QStringLiteral("Zoé"));
    EXPECT_EQ(form->etat().joueur, QStringLiteral("Zoé"));
}

// Guards against a new pupil registering without a picture, or with one her
// class already has, and against the welcome screen not showing her the one
// she got.
TEST_F(ImagesAccueil, RegisteringGivesAPictureNoOtherPupilHasAndShowsIt) {
    eleveAvecImage("Léo", "chat");
    eleveAvecImage("Anna", "chien");
    ouvrir();
    ui().Edit2->setText(QStringLiteral("Zoé"));
    ui().Button5->click();

    EXPECT_EQ(lireFichier(QStringLiteral("Eleves/ZRKT1/Param/Zoé.param")), six + "image=lapin\n");
    ASSERT_EQ(roster()->currentText(), QStringLiteral("Zoé"));
    ASSERT_EQ(roster()->currentIndex(), ligne("Zoé")) << "her row, so her picture shows";
    EXPECT_EQ(dessin(roster()->itemIcon(ligne("Zoé"))).size(), QSize(48, 48));
    EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
    EXPECT_TRUE(fakes.dialogs.errors.isEmpty());
}

// ---- A long roster on a netbook ----

class LongueListe : public ImagesAccueil {
protected:
    void SetUp() override {
        ImagesAccueil::SetUp();
        for (int i = 1; i <= 25; ++i)
            eleveAvecImage(QStringLiteral("Élève %1").arg(i, 2, 10, QLatin1Char('0')), "chat");
        ouvrir();
        form->resize(1024, 600 - 40);
        QCoreApplication::processEvents();
        roster()->showPopup();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        if (form)
            roster()->hidePopup();
        ImagesAccueil::TearDown();
    }
    QWidget* liste() { return roster()->view()->viewport(); }
    QScrollBar* barre() { return roster()->view()->verticalScrollBar(); }
    void souris(QEvent::Type type, QPoint ou, Qt::MouseButtons boutons) {
        QMouseEvent e(type, ou, liste()->mapToGlobal(ou),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, boutons,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(liste(), &e);
    }
};

TEST_F(LongueListe, TheScrollBarIsPlainlyVisible) {
    ASSERT_TRUE(roster()->view()->isVisible());
    ASSERT_TRUE(barre()->isVisible());
    EXPECT_GT(barre()->maximum(), 0);
    EXPECT_GE(barre()->width(), 32);
    // Its handle is the strong purple of the names, not a grey on grey.
    const QImage image = barre()->grab().toImage();
    int violets = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            violets += c.red() > 0x60 && c.red() < 0xA0 && c.green() < 0x20 && c.blue() > 0x60;
        }
    EXPECT_GT(violets, image.width() * image.height() / 10);
}

TEST_F(LongueListe, AFingerOrAPenDragsTheListAndATapStillChooses) {
    EXPECT_TRUE(QScroller::hasScroller(liste())) << "touch";
    ASSERT_EQ(barre()->value(), 0);
    const QPoint depart(liste()->width() / 2, liste()->height() - 20);

    // Dragged up by a pen: the list scrolls and no name is chosen.
    souris(QEvent::MouseButtonPress, depart, Qt::LeftButton);
    souris(QEvent::MouseMove, depart - QPoint(0, 60), Qt::LeftButton);
    souris(QEvent::MouseMove, depart - QPoint(0, 150), Qt::LeftButton);
    souris(QEvent::MouseButtonRelease, depart - QPoint(0, 150), Qt::NoButton);
    EXPECT_EQ(barre()->value(), 150);
    EXPECT_TRUE(roster()->view()->isVisible()) << "the list stays open";
    EXPECT_EQ(form->etat().joueurChoisi, false);

    // A tap on a name chooses it, the pen shaking a little.
    const QModelIndex sous = roster()->view()->indexAt(depart);
    ASSERT_TRUE(sous.isValid());
    souris(QEvent::MouseButtonPress, depart, Qt::LeftButton);
    souris(QEvent::MouseMove, depart + QPoint(2, 3), Qt::LeftButton);
    souris(QEvent::MouseButtonRelease, depart + QPoint(2, 3), Qt::NoButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(roster()->currentText(), sous.data().toString());
    EXPECT_EQ(form->etat().joueur, sous.data().toString());
}

// Guards against a picture of the catalogue missing from the resources, at
// one of the sizes a play area shown larger asks for.
TEST(ImagesEleves, EveryPictureIsInTheResourcesAtItsThreeSizes) {
    for (const players::ImageEleve& i : players::imagesEleves()) {
        const QString fichier = imageseleves::fichier(i.cleTexte());
        for (int facteur : {1, 2, 3}) {
            const QImage image(imagesnettes::chemin(fichier, facteur));
            EXPECT_EQ(image.size(), QSize(64, 64) * facteur) << i.cle << " @" << facteur;
        }
        EXPECT_EQ(imageseleves::nom(i.cleTexte()), i.nomTexte());
    }
    EXPECT_TRUE(imageseleves::fichier(QStringLiteral("licorne")).isEmpty());
    EXPECT_TRUE(imageseleves::icone(QString()).isNull());
}
