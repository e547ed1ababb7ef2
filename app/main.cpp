// Starts the game: the resource table, the application and its icon, the
// main window centred on the screen with the welcome screen in front.
#include "app/errorbox.h"
#include "app/qtservices.h"
#include "app/resourcetable.h"
#include "app/startup.h"
#include "app/tform1.h"
#include "players/bilancommande.h"

#include <QApplication>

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
    const std::optional<QString> bilan = players::bilanDemande(argc, argv);
    const ResourceTable resources = ResourceTable::catalogue();
    TarveloApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Tarvelo CE1"));
    app.setWindowIcon(iconeApplication(resources));
    if (bilan)
        return players::ecrireBilan(*bilan);

    QtServices services;
    ErrorReporter reporter(services.dialogs, services.lifecycle);
    app.reporter = &reporter;

    TForm1 form(services.services(), resources);
    reporter.setParent(&form);
    centrerSurEcran(form);
    form.show();
    return app.exec();
}
