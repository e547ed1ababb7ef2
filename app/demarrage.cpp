#include "app/demarrage.h"

#include "app/startup.h"
#include "players/conservation.h"
#include "services/settings.h"
#include "window/fenetre.h"
#include "window/tform1.h"

#include <QPointer>
#include <QSettings>
#include <QTimer>
#include <memory>

ApplicationTarvelo::ApplicationTarvelo(int& argc, char** argv, const ResourceTable& resources)
    : QApplication(argc, argv) {
    installerTraductionQt(*this, qtFrancais_);
    setDesktopFileName(settings::idApplication);
    setWindowIcon(iconeApplication(resources));
}

void ApplicationTarvelo::garder(Services services) {
    reporter_.emplace(services.dialogs, services.lifecycle);
}

void ApplicationTarvelo::placerErreurs(QWidget* parent) {
    if (reporter_)
        reporter_->setParent(parent);
}

bool ApplicationTarvelo::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (reporter_)
            reporter_->report(messageDe(std::current_exception()));
        return false;
    }
}

// The journals' lines older than the class keeps them, removed on the disk
// worker; a journal another copy is writing is left for the next start. What
// could not be done is told once the window is up.
static void oublierLesVieillesReponses(Services services, QWidget* fenetre) {
    auto bilan = std::make_shared<players::BilanConservation>();
    Clock& horloge = services.clock;
    Dialogs& dialogs = services.dialogs;
    QPointer<QWidget> garde(fenetre);
    services.disk.post([bilan, &horloge] { *bilan = players::appliquerConservation(horloge); },
                       [bilan, &dialogs, garde] {
                           if (garde && !bilan->erreurs.isEmpty())
                               dialogs.message(garde, bilan->erreurs.join(QLatin1Char('\n')));
                       });
}

std::unique_ptr<TForm1> demarrer(ApplicationTarvelo& app, Services services,
                                 const ResourceTable& resources, QSettings& reglages) {
    app.garder(services);
    auto form = std::make_unique<TForm1>(services, resources);
    app.placerErreurs(form.get());
    QObject::connect(form.get(), &QObject::destroyed, &app, [&app] { app.placerErreurs(nullptr); });
    // Opens as the window was left, or fitted to the screen; once the frame
    // is known, pulled back within the screen if it went beyond it.
    fenetre::ouvrir(*form, TForm1::tailleDessin(), form->hauteurMenu(), reglages);
    oublierLesVieillesReponses(services, form.get());
    form->show();
    TForm1* f = form.get();
    QTimer::singleShot(
        300, f, [f] { fenetre::garderDansEcran(*f, TForm1::tailleDessin(), f->hauteurMenu()); });
    return form;
}
