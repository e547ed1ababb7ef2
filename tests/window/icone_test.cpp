// The buttons' icons decode a version only when it is drawn, and draw exactly
// what Qt's own icon built from the three files draws.
#include "window/imagesnettes.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <gtest/gtest.h>

namespace {

const QString porte = QStringLiteral(":/layout/porte.png");

// The reference the tests compare against: Qt is given the files for factors 1 to 3 and picks and
// scales between them itself.
QIcon iconeDeQt(const QString& fichier) {
    QIcon icon;
    for (int f = 1; f <= 3; ++f)
        icon.addFile(imagesnettes::chemin(fichier, f));
    return icon;
}

// `nom` becomes the end of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct Cas {
    const char* nom;
    qreal ratio;
    QIcon::Mode mode;
};

QImage peint(const QIcon& icone, const Cas& c) {
    // QSize rounds to whole pixels: at ratio 1.126, 80 gives 90.08, so an image 90 pixels wide.
    // With the ratio set before the painter opens, the rectangle below stays in logical units,
    // with 10 left around the icon.
    QImage image(QSize(80, 80) * c.ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(c.ratio);
    // A new QImage holds uninitialised pixels; without the fill, the margins could differ between
    // two identical drawings.
    image.fill(Qt::white);
    QPainter peintre(&image);
    icone.paint(&peintre, QRect(10, 10, 60, 60), Qt::AlignCenter, c.mode);
    return image;
}

class IconeNette : public ::testing::TestWithParam<Cas> {};

TEST_P(IconeNette, DrawsWhatQtsOwnIconDraws) {
    const Cas c = GetParam();
    for (const QString& fichier : {porte, QStringLiteral(":/layout/bouleporte.png"),
                                   QStringLiteral(":/layout/deuxpersonnes.png")}) {
        SCOPED_TRACE(fichier.toStdString());
        // Drops the pixmaps cached by an earlier case or file, so that they cannot answer for this
        // one.
        QPixmapCache::clear();
        const QPixmap attendu = iconeDeQt(fichier).pixmap(QSize(60, 60), c.ratio, c.mode);
        const QPixmap obtenu = imagesnettes::icone(fichier).pixmap(QSize(60, 60), c.ratio, c.mode);
        EXPECT_EQ(obtenu.size(), attendu.size());
        EXPECT_EQ(obtenu.devicePixelRatio(), attendu.devicePixelRatio());
        // QImage's comparison fails when formats differ, even for equal pixels, so both are
        // brought to one format first.
        EXPECT_TRUE(obtenu.toImage().convertToFormat(QImage::Format_ARGB32) ==
                    attendu.toImage().convertToFormat(QImage::Format_ARGB32));
        // Painted straight onto a device of that pixel ratio.
        EXPECT_TRUE(peint(imagesnettes::icone(fichier), c) == peint(iconeDeQt(fichier), c));
    }
}

// Fractional ratios fall between two files: 1.126 asks for about 68 pixels, between 60 and 120.
// Ratio 4 asks for 240, beyond the largest file's 180.
INSTANTIATE_TEST_SUITE_P(
    Echelles, IconeNette,
    ::testing::Values(Cas{"un", 1.0, QIcon::Normal}, Cas{"unGrise", 1.0, QIcon::Disabled},
                      Cas{"netbook", 1.126, QIcon::Normal}, Cas{"unEtDemi", 1.5, QIcon::Normal},
                      Cas{"fullHd", 1.626, QIcon::Normal}, Cas{"deux", 2.0, QIcon::Normal},
                      Cas{"deuxGrise", 2.0, QIcon::Disabled}, Cas{"deuxEtDemi", 2.5, QIcon::Normal},
                      Cas{"trois", 3.0, QIcon::Normal}, Cas{"quatreK", 3.134, QIcon::Normal},
                      Cas{"quatre", 4.0, QIcon::Normal}),
    [](const ::testing::TestParamInfo<Cas>& info) { return std::string(info.param.nom); });

TEST(IconeNetteTailles, KnowsItsSizesWithoutDecodingAndIsNullWithoutAFile) {
    const QIcon icone = imagesnettes::icone(porte);
    EXPECT_FALSE(icone.isNull());
    EXPECT_EQ(icone.availableSizes(),
              (QList<QSize>{QSize(60, 60), QSize(120, 120), QSize(180, 180)}));
    EXPECT_EQ(icone.actualSize(QSize(60, 60)), QSize(60, 60));
    // The picture is square, so a 30 by 40 request is held to its shorter side.
    EXPECT_EQ(icone.actualSize(QSize(30, 40)), QSize(30, 30));
    EXPECT_TRUE(imagesnettes::icone(QStringLiteral(":/layout/absente.png")).isNull());
}

} // namespace
