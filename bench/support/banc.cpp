/*
 * Opens the main window and returns once it is exposed, aborting the program otherwise.
 */
#include "bench/support/banc.h"

#include <QTest>
#include <cstdlib>

Banc::Banc() {
    if (!dossier.valide())
        std::abort();
    form = std::make_unique<TForm1>(services.services(), ressources);
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        std::abort();
}
