#include "summary/bilanclasse.h"

#include "summary/bilancommande.h"
#include "summary/bilanwindow.h"

namespace summary {

namespace {

BilanWindow* fenetreDe(QWidget* parent) {
    return parent ? parent->findChild<BilanWindow*>(QString(), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

} // namespace

// One window, opened again rather than twice.
void BilanClasse::open(QWidget* parent, Dialogs& dialogs, const Clock& clock,
                       const OuvrirParametres& parametres) {
    auto* fenetre = fenetreDe(parent);
    if (!fenetre)
        fenetre = new BilanWindow(dialogs, clock, parent);
    fenetre->setParametres(parametres);
    fenetre->actualiser();
    fenetre->show();
    fenetre->raise();
    fenetre->activateWindow();
}

void BilanClasse::classeModifiee(QWidget* parent) {
    if (BilanWindow* fenetre = fenetreDe(parent))
        fenetre->aRelire();
}

int BilanClasse::write(const QString& file) {
    return ecrireBilan(file);
}

} // namespace summary
