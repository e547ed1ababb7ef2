// Draws every picture of the game and writes its icon into the given folder.
#include "paint.h"
#include "pictures.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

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

    const struct {
        const char* name;
        QImage image;
    } pictures[] = {
        {"commencerh.png", startButton(false)},
        {"commencerb.png", startButton(true)},
        {"mega1.png", megaphone(false)},
        {"mega2.png", megaphone(true)},
        {"boule.png", bead()},
        {"validoS.png", answerButton(false)},
        {"validbaS.png", answerButton(true)},
        {"cadre.png", abacusFrame()},
        {"deuxpersonnes.png", twoPeople()},
        {"bouleporte.png", ballWithDoor()},
        {"porte.png", doorway()},
        {"logo.png", publisherLogo()},
    };
    for (const auto& picture : pictures) {
        savePng(picture.image, out.filePath(picture.name));
        std::printf("%s\n", picture.name);
    }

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
    return 0;
}
