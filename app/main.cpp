// Starts the game: the resource table, the application and its icon, the
// main window centred on the screen with the welcome screen in front.
#include "app/errorbox.h"
#include "app/qtservices.h"
#include "app/resourcenames.h"
#include "app/resourcetable.h"
#include "app/tform1.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>

namespace {

// Qt lets no exception cross its event loop: whatever a handler let through
// ends here and shows the error box.
class TarveloApplication : public QApplication {
public:
    using QApplication::QApplication;
    ErrorReporter* reporter = nullptr;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            if (reporter)
                reporter->report(messageDe(std::current_exception()));
            return false;
        }
    }
};

QIcon iconFrom(const ResourceTable& resources) {
    QPixmap pixmap;
    pixmap.loadFromData(resources.data(res::icone), "ICO");
    return QIcon(pixmap);
}

} // namespace

int main(int argc, char** argv) {
    const ResourceTable resources = ResourceTable::catalogue();
    TarveloApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Tarvelo CE1"));
    app.setWindowIcon(iconFrom(resources));

    QtDialogs dialogs;
    SystemClock clock;
    MersenneRandom random;
    SilentSounds sounds;
    ApplicationLifecycle lifecycle;
    ErrorReporter reporter(dialogs, lifecycle);
    app.reporter = &reporter;

    TForm1 form(Services{dialogs, clock, random, sounds, lifecycle}, resources);
    reporter.setParent(&form);
    if (const QScreen* screen = form.screen()) {
        QRect frame = form.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        form.move(frame.topLeft());
    }
    form.show();
    return app.exec();
}
