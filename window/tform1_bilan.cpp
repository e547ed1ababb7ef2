// "Information" > "Bilan de la classe…": the class summary's window over this one.
#include "window/tform1.h"

void TForm1::MenuBilanClick() {
    services().classSummary.open(this, services().dialogs, services().clock);
}
