// "Information" > "Bilan de la classe…": the class summary's window over this
// one, with its way to "Paramètres de la classe" (behind the adult gate).
#include "window/tform1.h"

void TForm1::MenuBilanClick() {
    services().classSummary.open(this, services().dialogs, services().clock,
                                 [this](QWidget* dessus, const QString& eleve) {
                                     proteger([this, dessus = QPointer<QWidget>(dessus), eleve] {
                                         ouvrirParametresClasse(dessus, eleve);
                                     });
                                 });
}
