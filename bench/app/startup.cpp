// Starts either the game's window ("game": as the program starts it, with the
// window settings of a first run) or a bare Qt main window of the
// same size with a menu ("bare"), and quits as soon as the window has been
// painted once. bench/app/startup.sh runs it for classes of several sizes.
// Built with BANC_FENETRE_NUE, it is the bare window alone, in a program that
// links Qt Widgets only: the game's libraries are then counted against it.
#ifndef BANC_FENETRE_NUE
#include "app/startup.h"
#include "app/demarrage.h"
#include "app/qtservices.h"
#include "app/resourcetable.h"
#include "app/tform1.h"
#endif

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstring>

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

} // namespace

int main(int argc, char** argv) {
    FirstPaint firstPaint;
#ifndef BANC_FENETRE_NUE
    const bool game = argc < 2 || std::strcmp(argv[1], "bare") != 0;
    if (game) {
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
    window.resize(899, 689);
    auMilieu(window);
    central->installEventFilter(&firstPaint);
    window.show();
    return app.exec();
}
