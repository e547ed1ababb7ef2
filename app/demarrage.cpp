#include "app/demarrage.h"

#include "app/startup.h"
#include "services/settings.h"
#include "window/fenetre.h"
#include "window/tform1.h"

#include <QSettings>
#include <QTimer>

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

std::unique_ptr<TForm1> demarrer(ApplicationTarvelo& app, Services services,
                                 const ResourceTable& resources, QSettings& reglages) {
    app.garder(services);
    auto form = std::make_unique<TForm1>(services, resources);
    app.placerErreurs(form.get());
    QObject::connect(form.get(), &QObject::destroyed, &app, [&app] { app.placerErreurs(nullptr); });
    // Opens as the window was left, or fitted to the screen; once the frame
    // is known, pulled back within the screen if it went beyond it.
    fenetre::ouvrir(*form, TForm1::tailleDessin(), form->hauteurMenu(), reglages);
    form->show();
    TForm1* f = form.get();
    QTimer::singleShot(
        300, f, [f] { fenetre::garderDansEcran(*f, TForm1::tailleDessin(), f->hauteurMenu()); });
    return form;
}
