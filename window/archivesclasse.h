// "Élèves archivés": the pupils the teacher put away, whom the roster and the
// class summary no longer list, and "Restaurer" to bring the chosen ones back.
#pragma once

#include <QDialog>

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

    // Reads the archives again.
    void charger();
    // The chosen pupils back into the class; one box tells what was done and what was not.
    void restaurer();

signals:
    // Pupils came back into the class.
    void restaures();

private:
    Dialogs& dialogs_;
    game::ModeleClasse& classe_;
    QListWidget* liste_;
    QPushButton* restaurer_;
};
