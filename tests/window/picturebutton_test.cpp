// A picture button's picture left for later: decoded once, when painted or
// asked for, and never over a picture given since.
#include "window/picturebutton.h"

#include <QImage>
#include <QPixmap>
#include <functional>
#include <gtest/gtest.h>

namespace {

QPixmap uni(QSize taille, QColor couleur) {
    QPixmap p(taille);
    p.fill(couleur);
    return p;
}

// Counts how often the picture was made.
struct Source {
    int appels = 0;
    QPixmap image = uni({20, 10}, Qt::red);
    std::function<QPixmap()> fonction() {
        return [this] {
            ++appels;
            return image;
        };
    }
};

const QLabel& commeLabel(const PictureButton& b) {
    return b;
}

} // namespace

TEST(PictureButtonPlusTard, DecodedOnceWhenAskedFor) {
    Source source;
    PictureButton bouton;
    bouton.setPixmap(uni({5, 5}, Qt::blue));
    bouton.setPixmapLater(source.fonction());
    EXPECT_EQ(source.appels, 0);
    // What was shown before is gone at once.
    EXPECT_TRUE(commeLabel(bouton).pixmap().isNull());
    EXPECT_EQ(bouton.pixmap().size(), QSize(20, 10));
    EXPECT_EQ(bouton.pixmap().cacheKey(), source.image.cacheKey());
    EXPECT_EQ(commeLabel(bouton).pixmap().cacheKey(), source.image.cacheKey());
    EXPECT_EQ(source.appels, 1);
}

TEST(PictureButtonPlusTard, DecodedWhenFirstPainted) {
    Source source;
    PictureButton bouton;
    bouton.resize(20, 10);
    bouton.setPixmapLater(source.fonction());
    const QImage vue = bouton.grab().toImage();
    EXPECT_EQ(source.appels, 1);
    EXPECT_EQ(vue.pixel(10, 5), QColor(Qt::red).rgb());
    bouton.grab();
    EXPECT_EQ(source.appels, 1);
}

TEST(PictureButtonPlusTard, APictureGivenSinceWins) {
    const QPixmap vert = uni({8, 8}, Qt::green);
    // Given through the button, or through QLabel itself (which the button
    // cannot see): either way the picture left for later never comes.
    for (const bool parLabel : {false, true}) {
        Source source;
        PictureButton bouton;
        bouton.resize(20, 10);
        bouton.setPixmapLater(source.fonction());
        if (parLabel)
            static_cast<QLabel&>(bouton).setPixmap(vert);
        else
            bouton.setPixmap(vert);
        bouton.grab();
        EXPECT_EQ(bouton.pixmap().cacheKey(), vert.cacheKey()) << parLabel;
        EXPECT_EQ(source.appels, 0) << parLabel;
    }
}
