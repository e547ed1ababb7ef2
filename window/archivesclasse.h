// "Élèves archivés": the pupils the teacher put away, whom the roster and the
// class summary no longer list, and "Restaurer" to bring the chosen ones back.
#pragma once

#include "window/donneeseleves.h"

#include <QDate>
#include <QDialog>
#include <functional>

class Dialogs;
namespace game {
class ModeleClasse;
}
class QListWidget;
class QPushButton;

class ArchivesClasse : public QDialog {
    Q_OBJECT
public:
    ArchivesClasse(Dialogs& dialogs, game::ModeleClasse& classe, QWidget* parent = nullptr);

    QListWidget* liste() const { return liste_; }
    QPushButton* boutonRestaurer() const { return restaurer_; }
    QPushButton* boutonEffacer() const { return effacer_; }
    QPushButton* boutonEffacerAnciennes() const { return effacerAnciennes_; }
    void remplacerLanceurDisque(LanceurDisque lanceur) { lanceur_ = std::move(lanceur); }
    // Today, for the archives older than a year; a test gives its own day.
    void remplacerAujourdhui(std::function<QDate()> aujourdhui) {
        aujourdhui_ = std::move(aujourdhui);
    }
    // "Effacer…": the one archived pupil chosen erased wholly, after a confirmation.
    void effacer();
    // "Effacer les archives de plus d'un an", after a confirmation naming them.
    void effacerAnciennes();

    // Reads the archives again.
    void charger();
    // The chosen pupils back into the class; one box tells what was done and what was not.
    void restaurer();

signals:
    // Pupils came back into the class.
    void restaures();
    // Archived pupils were erased.
    void effaces();

private:
    Dialogs& dialogs_;
    game::ModeleClasse& classe_;
    QListWidget* liste_;
    QPushButton* restaurer_;
    QPushButton* effacer_;
    QPushButton* effacerAnciennes_;
    LanceurDisque lanceur_;
    std::function<QDate()> aujourdhui_;
};
