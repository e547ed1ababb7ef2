// Draws every picture of the game, writes its icon and the tune of a level
// passed into the given folder.
#include "paint.h"
#include "pictures.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <vector>

int main(int argc, char* argv[]) {
    // Nothing is shown: the pictures are painted off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", qPrintable(args.value(0)));
        return 2;
    }
    const QDir out(args.at(1));
    if (!out.exists()) {
        std::fprintf(stderr, "no such folder: %s\n", qPrintable(args.at(1)));
        return 2;
    }

    // Each picture at its own size, "name.png", then drawn at two and three
    // times the size, "name@2x.png" and "name@3x.png", for a play area shown
    // larger than its design size.
    struct Picture {
        const char* name;
        QImage image;
    };
    const auto drawAll = [] {
        return std::vector<Picture>{
            {"commencerh", startButton(false)},
            {"commencerb", startButton(true)},
            {"mega1", megaphone(false)},
            {"mega2", megaphone(true)},
            {"boule", bead()},
            {"validoS", answerButton(false)},
            {"validbaS", answerButton(true)},
            {"cadre", abacusFrame()},
            {"deuxpersonnes", twoPeople()},
            {"bouleporte", ballWithDoor()},
            {"porte", doorway()},
            {"logo", publisherLogo()},
        };
    };
    for (const int scale : {1, 2, 3}) {
        setRenderScale(scale);
        for (const Picture& picture : drawAll()) {
            const QString name = scale == 1
                                     ? QStringLiteral("%1.png").arg(picture.name)
                                     : QStringLiteral("%1@%2x.png").arg(picture.name).arg(scale);
            savePng(picture.image, out.filePath(name));
            std::printf("%s\n", qPrintable(name));
        }
    }
    setRenderScale(1);

    // The pupils' pictures, in a folder of their own, at the same three scales.
    if (!out.mkpath("eleves")) {
        std::fprintf(stderr, "cannot make the eleves folder\n");
        return 1;
    }
    for (const int scale : {1, 2, 3}) {
        setRenderScale(scale);
        for (const QString& key : pupilPictureKeys()) {
            const QString name = scale == 1
                                     ? QStringLiteral("eleves/%1.png").arg(key)
                                     : QStringLiteral("eleves/%1@%2x.png").arg(key).arg(scale);
            savePng(pupilPicture(key), out.filePath(name));
            std::printf("%s\n", qPrintable(name));
        }
    }
    setRenderScale(1);

    if (!writeIco(iconBall(), out.filePath("tarvelo.ico"))) {
        std::fprintf(stderr, "cannot write tarvelo.ico\n");
        return 1;
    }
    std::printf("tarvelo.ico\n");

    // The desktop's icon theme: the ball at the usual sizes and as SVG.
    if (!out.mkpath("icons")) {
        std::fprintf(stderr, "cannot make the icons folder\n");
        return 1;
    }
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const QString name = QString("icons/tarvelo-%1.png").arg(size);
        savePng(iconBall(size), out.filePath(name));
        std::printf("%s\n", qPrintable(name));
    }
    QFile svg(out.filePath("icons/tarvelo.svg"));
    if (!svg.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        svg.write(iconSvg().toUtf8()) < 0 || !svg.flush()) {
        std::fprintf(stderr, "cannot write icons/tarvelo.svg\n");
        return 1;
    }
    std::printf("icons/tarvelo.svg\n");

    if (!writeJingle(out.filePath("bravo.wav"))) {
        std::fprintf(stderr, "cannot write bravo.wav\n");
        return 1;
    }
    std::printf("bravo.wav\n");
    return 0;
}
