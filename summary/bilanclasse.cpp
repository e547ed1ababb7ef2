#include "summary/bilanclasse.h"

#include "summary/bilancommande.h"
#include "summary/bilanwindow.h"

namespace players {

// One window, opened again rather than twice.
void BilanClasse::open(QWidget* parent, Dialogs& dialogs, const Clock& clock) {
    auto* fenetre =
        parent ? parent->findChild<BilanWindow*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!fenetre)
        fenetre = new BilanWindow(dialogs, clock, parent);
    fenetre->actualiser();
    fenetre->show();
    fenetre->raise();
    fenetre->activateWindow();
}

int BilanClasse::write(const QString& file) {
    return ecrireBilan(file);
}

} // namespace players
