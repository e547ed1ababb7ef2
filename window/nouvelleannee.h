// "Nouvelle année scolaire…": the class summary saved first (PDF and CSV),
// then every pupil who does not stay put away in the archives or erased, as
// the teacher chooses; those who stay keep their record and their level.
// Each step says what it did.
#pragma once

#include "window/donneeseleves.h"

#include <QDialog>
#include <functional>

class Dialogs;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
namespace game {
class ModeleClasse;
}

class NouvelleAnnee : public QDialog {
    Q_OBJECT
public:
    // Writes the class summary to a file (.pdf or .csv by its extension);
    // 0 when written (ClassSummary::write).
    using EcrireBilan = std::function<int(const QString& fichier)>;
    NouvelleAnnee(Dialogs& dialogs, game::ModeleClasse& classe, EcrireBilan bilan,
                  const LanceurDisque& lanceur, QWidget* parent = nullptr);

    QPushButton* boutonBilan() const { return bilan_; }
    QListWidget* restent() const { return restent_; }
    QRadioButton* choixArchiver() const { return archiver_; }
    QRadioButton* choixEffacer() const { return effacer_; }
    QPushButton* boutonAppliquer() const { return appliquer_; }
    // Today, for the summary's file names; a test gives its own day.
    void remplacerAujourdhui(std::function<QDate()> aujourdhui) {
        aujourdhui_ = std::move(aujourdhui);
    }

    // "Enregistrer le bilan…": a folder asked, then bilan-<date>.pdf and .csv written there.
    void enregistrerBilan();
    // The pupils not ticked as staying, archived or erased after a confirmation.
    void appliquer();

signals:
    // Pupils left the class.
    void classeChangee();

private:
    void charger();

    Dialogs& dialogs_;
    game::ModeleClasse& classe_;
    EcrireBilan ecrireBilan_;
    const LanceurDisque& lanceur_;
    std::function<QDate()> aujourdhui_;
    QPushButton* bilan_;
    QLabel* etatBilan_;
    QListWidget* restent_;
    QRadioButton* archiver_;
    QRadioButton* effacer_;
    QPushButton* appliquer_;
};
