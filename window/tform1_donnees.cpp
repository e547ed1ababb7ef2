// "Information" > "Données des élèves…": what the game keeps about the
// pupils, with the class folder's full path, printable through the class
// summary's module (which brings Qt PrintSupport).
#include "window/donneesfenetre.h"
#include "window/tform1.h"

void TForm1::MenuDonneesClick() {
    auto* fenetre = new FenetreDonnees(
        depot_.emplacement(),
        [this](QWidget* parent, const QString& html) {
            services().classSummary.printDocument(parent, QStringLiteral("Données des élèves"),
                                                  html);
        },
        this);
    fenetre->setAttribute(Qt::WA_DeleteOnClose);
    fenetre->show();
}
