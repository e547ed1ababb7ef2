// The pupils' pictures: every key and name distinct, and the picture a new
// pupil is offered, different from her class's while one is left.
#include "players/imageseleves.h"
#include "tests/support/cas.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace players;

// Checks the catalogue of pictures and the functions that hand them out. imageEleve finds an entry
// by its exact key, imageLibre takes the keys a class already has and offers one more, and
// imagesLibres draws several in a row, each draw counting for the next. The expected keys lean on
// the catalogue's order and on its holding exactly 30 pictures, so adding or moving one means
// going over these cases.
TEST(ImagesEleves, KeysAndNamesAreDistinctAndKeysArePlainAscii) {
    QSet<QString> cles, noms;
    for (const ImageEleve& i : imagesEleves()) {
        const QString cle = i.cleTexte();
        EXPECT_FALSE(cle.isEmpty());
        for (QChar c : cle)
            EXPECT_TRUE(c >= u'a' && c <= u'z') << i.cle;
        cles.insert(cle);
        noms.insert(i.nomTexte());
        // Compares addresses: the loop must go by reference, and imagesEleves must give the same
        // objects at each call.
        EXPECT_EQ(imageEleve(cle), &i);
    }
    EXPECT_GE(imagesEleves().size(), size_t(30));
    EXPECT_EQ(size_t(cles.size()), imagesEleves().size());
    EXPECT_EQ(size_t(noms.size()), imagesEleves().size());
    EXPECT_EQ(imageEleve("licorne"), nullptr);
    EXPECT_EQ(imageEleve(""), nullptr);
    EXPECT_EQ(imageEleve("Chat"), nullptr);
    EXPECT_EQ(QString::fromUtf8(imageEleve("coeur")->nom), QStringLiteral("cœur"));
}

namespace {

// The first keys of the catalogue, in order.
QStringList premieres(int n) {
    QStringList cles;
    for (int i = 0; i < n; ++i)
        cles << imagesEleves()[size_t(i)].cleTexte();
    return cles;
}

struct CasImageLibre {
    const char* nom;
    QStringList prises;
    QString attendue;
};

class ImageLibre : public ::testing::TestWithParam<CasImageLibre> {};

TEST_P(ImageLibre, OffersTheFirstPictureTheClassHasTheFewestTimes) {
    EXPECT_EQ(imageLibre(GetParam().prises), GetParam().attendue);
}

// In the last case, 30 keys plus the first 28 again leave the 29th and 30th taken once, and the
// 29th, "cloche", comes first.
INSTANTIATE_TEST_SUITE_P(
    Classes, ImageLibre,
    ::testing::Values(
        CasImageLibre{"emptyClass", {}, "chat"},
        CasImageLibre{"pupilsWithoutPicture", {"", "", ""}, "chat"},
        CasImageLibre{"firstTaken", {"chat"}, "chien"},
        CasImageLibre{"aGapIsFilledFirst", {"chat", "lapin", "chien", "oiseau"}, "poisson"},
        CasImageLibre{"unknownKeysCountForNothing", {"licorne", "chat", "Chien"}, "chien"},
        CasImageLibre{"lastOneLeft", premieres(29), "train"},
        // Once all are taken, the first one least taken.
        CasImageLibre{"allTakenOnce", premieres(30), "chat"},
        CasImageLibre{"allTakenChatTwice", premieres(30) << "chat", "chien"},
        CasImageLibre{"allTakenMostTwice", premieres(30) + premieres(28), "cloche"}),
    cas::nomDuCas);

} // namespace

TEST(ImagesEleves, AWholeListGetsDifferentPicturesAfterThoseOfTheClass) {
    EXPECT_EQ(imagesLibres({"chien", "lapin"}, 3), QStringList({"chat", "poisson", "oiseau"}));
    EXPECT_EQ(imagesLibres({}, 0), QStringList());
    // Two more than the catalogue holds: after 30 different keys the draw starts again from the
    // top.
    const QStringList trente = imagesLibres({}, 32);
    EXPECT_EQ(QSet<QString>(trente.begin(), trente.begin() + 30).size(), 30);
    EXPECT_EQ(trente.mid(30), QStringList({"chat", "chien"}));
}
