#include "app/startup.h"

#include "app/resourcenames.h"
#include "app/resourcetable.h"

#include <QPixmap>
#include <QScreen>
#include <QWidget>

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
