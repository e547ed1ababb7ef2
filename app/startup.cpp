#include "app/startup.h"

#include "services/resourcenames.h"
#include "window/resourcetable.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPixmap>
#include <QScreen>
#include <QTranslator>
#include <QWidget>

bool installerTraductionQt(QCoreApplication& app, QTranslator& traduction) {
    // The game speaks French whatever the desktop's language.
    if (!traduction.load(QStringLiteral("qtbase_fr"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return app.installTranslator(&traduction);
}

QIcon iconeApplication(const ResourceTable& resources) {
    QPixmap pixmap;
    pixmap.loadFromData(resources.data(res::icone), "ICO");
    return QIcon(pixmap);
}

void centrerSurEcran(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}
