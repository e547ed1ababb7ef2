#include "bench/support/banc.h"

#include <QDir>
#include <QTest>
#include <cstdlib>

Banc::Banc() {
    if (!dossier.isValid() || !QDir::setCurrent(dossier.path()))
        std::abort();
    form = std::make_unique<TForm1>(Services{dialogues, horloge, hasard, sons, fin}, ressources);
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        std::abort();
}
