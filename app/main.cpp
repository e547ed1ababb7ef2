// Starts the game: the resource table, the application and its icon, the
// main window centred on the screen with the welcome screen in front.
#include "app/errorbox.h"
#include "app/fenetre.h"
#include "app/qtservices.h"
#include "app/resourcetable.h"
#include "app/startup.h"
#include "app/tform1.h"

#include <QApplication>
#include <QSettings>
#include <QTimer>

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

} // namespace

int main(int argc, char** argv) {
    const ResourceTable resources = ResourceTable::catalogue();
    TarveloApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Tarvelo CE1"));
    app.setWindowIcon(iconeApplication(resources));

    QtServices services;
    ErrorReporter reporter(services.dialogs, services.lifecycle);
    app.reporter = &reporter;

    TForm1 form(services.services(), resources);
    reporter.setParent(&form);
    // Opens as the window was left, or fitted to the screen; once the frame
    // is known, pulled back within the screen if it went beyond it.
    QSettings reglages(QStringLiteral("Tarvelo"), QStringLiteral("Tarvelo CE1"));
    fenetre::ouvrir(form, TForm1::tailleDessin(), form.hauteurMenu(), reglages);
    form.show();
    QTimer::singleShot(300, &form, [&form] {
        fenetre::garderDansEcran(form, TForm1::tailleDessin(), form.hauteurMenu());
    });
    const int code = app.exec();
    fenetre::sauver(form, reglages);
    return code;
}
