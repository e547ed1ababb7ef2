// Shows the roster of a made-up class of 25 pupils, each with her picture,
// open on the welcome screen through the real window, and writes their name
// cards, for the README's pictures:
//
//   tarvelo_images_drive <shots-dir>
//
// Writes eleves-images-<width>x<height>.png (the screen) and
// cartes-des-noms.pdf. Run in an empty working directory under a virtual X
// server with a window manager (scripts/images-screenshots.sh).
#include "app/demarrage.h"
#include "app/qtservices.h"
#include "players/imageseleves.h"
#include "tests/e2e/photo.h"
#include "tests/support/classefactice.h"
#include "ui_tform1.h"
#include "window/cartesnoms.h"
#include "window/resourcetable.h"
#include "window/tform1.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc < 2) {
        std::fprintf(stderr, "usage: tarvelo_images_drive <shots-dir>\n");
        return 2;
    }
    const ResourceTable ressources = ResourceTable::catalogue();
    ApplicationTarvelo app(argc, argv, ressources);
    const QString photos = QString::fromLocal8Bit(argv[1]);

    const QStringList classe = creerClasseFactice(ClasseFactice{25, 0, 2026, {2026, 9, 1}, false});
    // Each with the picture registration gives, in turn.
    const QStringList images = players::imagesLibres({}, int(classe.size()));
    QList<CarteNom> cartes;
    for (qsizetype i = 0; i < classe.size(); ++i) {
        QFile f(QStringLiteral("Eleves/ZRKT1/Param/%1.param").arg(classe[i]));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(QByteArray("oui\n1\nMaju\n4\n1\n26\nimage=") + images[i].toUtf8() + "\n");
        cartes << CarteNom{classe[i], images[i]};
    }
    QFile pdf(photos + QStringLiteral("/cartes-des-noms.pdf"));
    if (!pdf.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        pdf.write(cartesNomsPdf(cartes.mid(0, cartesParPage))) < 0)
        return 1;
    pdf.close();

    QtServices services({QStringLiteral(TARVELO_MODULES_CONSTRUITS)});
    QSettings reglages(QStringLiteral("tarvelo-drive.ini"), QSettings::IniFormat);
    const std::unique_ptr<TForm1> jeu = demarrer(app, services.services(), ressources, reglages);
    TForm1& form = *jeu;
    const QSize ecran = form.screen()->size();

    QTimer::singleShot(300, [&] {
        form.activateWindow();
        pause(700);
        QComboBox* roster = form.ui().ComboBox1;
        roster->setCurrentIndex(roster->findText(classe[6]));
        pause(300);
        roster->showPopup();
        pause(700);
        photo(photos +
              QStringLiteral("/eleves-images-%1x%2.png").arg(ecran.width()).arg(ecran.height()));
        roster->hidePopup();
        QCoreApplication::exit(0);
    });
    return app.exec();
}
