// Starts the game's window ("game": as the program starts it, with the window
// settings of a first run), or one of the windows it is measured against, and
// quits as soon as the window has been painted once:
//  - "bare": a bare Qt main window of the same size with a menu;
//  - "barevue": that window with its content shown through the game's scaled view;
//  - "accueil": the welcome screen alone (the layout without its hidden panels,
//    generated from the game's own by accueil_ui), in the game's application
//    object, with its pictures, shown through the scaled view; "accueilnu":
//    the same without the view.
// bench/app/startup.sh runs it for classes of several sizes.
// Built with BANC_FENETRE_NUE, it is the bare window alone, in a program that
// links Qt Widgets only: the game's libraries are then counted against it.
#ifndef BANC_FENETRE_NUE
#include "app/startup.h"
#include "app/demarrage.h"
#include "app/qtservices.h"
#include "ui_accueil.h"
#include "window/imagesnettes.h"
#include "window/resourcetable.h"
#include "window/tform1.h"
#include "window/vueechelle.h"
#endif

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <string>

namespace {

// Quits once the watched window has painted, printing on the standard output
// the wall-clock time of that paint in nanoseconds since the epoch, so that a
// script can tell it from the moment it started the program.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            const long long ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
            // Let the paint finish and reach the screen, then leave.
            QTimer::singleShot(0, [ns] {
                std::printf("%lld\n", ns);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool done_ = false;
};

void auMilieu(QWidget& window) {
    if (const QScreen* screen = window.screen()) {
        QRect frame = window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
}

// The window the benchmarks compare with: a menu bar over a content of the
// game's design size.
constexpr QSize taille(899, 664);

// Shows `window` centred, its content through `vue` if there is one (placed
// under the menu bar, as the game places its own), and runs the event loop.
int montrer(QMainWindow& window, QWidget* contenu, QWidget* vue, FirstPaint& firstPaint) {
    window.resize(taille + QSize(0, 25));
    auMilieu(window);
    contenu->installEventFilter(&firstPaint);
    window.show();
    if (vue) {
        const int haut = window.menuBar()->geometry().bottom() + 1;
        vue->setGeometry(0, haut, window.width(), window.height() - haut);
    }
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    FirstPaint firstPaint;
    const std::string kind = argc < 2 ? "game" : argv[1];
#ifndef BANC_FENETRE_NUE
    if (kind == "accueil" || kind == "accueilnu") {
        const ResourceTable resources = ResourceTable::catalogue();
        ApplicationTarvelo app(argc, argv, resources);
        QMainWindow window;
        Ui::Accueil u;
        u.setupUi(&window);
        u.centralwidget->resize(taille);
        VueEchelle* vue = kind == "accueil" ? new VueEchelle(u.centralwidget, &window) : nullptr;
        u.Entree->setAutoFillBackground(true);
        u.Image4->setPixmap(imagesnettes::charger(QStringLiteral(":/layout/logo.png")));
        u.Image6->setPixmap(imagesnettes::charger(QStringLiteral(":/layout/deuxpersonnes.png")));
        u.BitBtn1->setIcon(imagesnettes::icone(QStringLiteral(":/layout/bouleporte.png")));
        u.Edit2->setPlaceholderText(u.Edit2->text());
        u.Edit2->clear();
        return montrer(window, u.centralwidget, vue, firstPaint);
    }
    if (kind != "bare" && kind != "barevue") {
        const ResourceTable resources = ResourceTable::catalogue();
        ApplicationTarvelo app(argc, argv, resources);
        QtServices services;
        // Nothing of the user's: the settings of a first run, in the working folder.
        QSettings reglages(QStringLiteral("tarvelo-startup.ini"), QSettings::IniFormat);
        const std::unique_ptr<TForm1> form =
            demarrer(app, services.services(), resources, reglages);
        // The first paint comes from the event loop, after the show.
        form->centralWidget()->installEventFilter(&firstPaint);
        return app.exec();
    }
#endif
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("Fichier"));
    auto* central = new QWidget(&window);
    window.setCentralWidget(central);
#ifndef BANC_FENETRE_NUE
    if (kind == "barevue") {
        central->resize(taille);
        return montrer(window, central, new VueEchelle(central, &window), firstPaint);
    }
#endif
    return montrer(window, central, nullptr, firstPaint);
}
