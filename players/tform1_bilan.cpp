// "Information" > "Bilan de la classe…": one window, opened again rather than twice.
#include "app/tform1.h"
#include "players/bilanwindow.h"

void TForm1::MenuBilanClick() {
    auto* fenetre = findChild<players::BilanWindow*>();
    if (!fenetre)
        fenetre = new players::BilanWindow(services().dialogs, services().clock, this);
    fenetre->actualiser();
    fenetre->show();
    fenetre->raise();
    fenetre->activateWindow();
}
