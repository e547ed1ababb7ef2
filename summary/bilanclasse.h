// The class summary as the game reaches it: the "Bilan de la classe" window
// over the main window, and "--bilan FICHIER". Its module serves it; the tests
// and tools that link the summary in use it directly.
#pragma once

#include "services/services.h"

namespace summary {

class BilanClasse : public ClassSummary {
public:
    void open(QWidget* parent, Dialogs& dialogs, const Clock& clock,
              const OuvrirParametres& parametres) override;
    void classeModifiee(QWidget* parent) override;
    int write(const QString& file) override;
    QByteArray pupilSheet(const QString& name, bool archived, const QDate& day) override;
    bool printDocument(QWidget* parent, const QString& title, const QString& html) override;
};

} // namespace summary
