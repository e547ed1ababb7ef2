// "Information › Données des élèves": what the game keeps about the pupils,
// where, for how long and who can read it, in the words of the README's
// section (one text, resources/donnees-eleves.md), with the class folder's
// full path; printable for the school's data-protection contact. And one
// pupil's data: her files, their sizes, her journal's span, and
// "Exporter ses données…" for a parent's request.
#pragma once

#include "players/fiche.h"
#include "window/donneeseleves.h"

#include <QByteArray>
#include <QDialog>
#include <functional>

class Dialogs;
class QLabel;
class QPushButton;
class QTableWidget;
class QTextBrowser;
namespace game {
class ModeleClasse;
}

// The notice as Markdown, as the README gives it.
QString texteDonneesEleves();

class FenetreDonnees : public QDialog {
    Q_OBJECT
public:
    // `dossierEleves`: the full path of the pupils' folder. `imprimer` shows
    // the print dialog for the HTML given (null: no printing here).
    using Imprimer = std::function<void(QWidget* parent, const QString& html)>;
    FenetreDonnees(const QString& dossierEleves, Imprimer imprimer, QWidget* parent = nullptr);

    QTextBrowser* texte() const { return texte_; }
    QPushButton* boutonImprimer() const { return imprimer_; }
    // The text printed: the notice with the folder's path, as HTML.
    QString html() const;

private:
    QTextBrowser* texte_;
    QPushButton* imprimer_;
    Imprimer impression_;
};

class FenetreDonneesEleve : public QDialog {
    Q_OBJECT
public:
    // `feuille` makes her sheet as PDF bytes (empty when it cannot).
    using Feuille = std::function<QByteArray(const players::Emplacement&)>;
    FenetreDonneesEleve(Dialogs& dialogs, game::ModeleClasse& classe,
                        const players::Emplacement& eleve, Feuille feuille,
                        const LanceurDisque& lanceur, QWidget* parent = nullptr);

    QTableWidget* fichiers() const { return fichiers_; }
    QLabel* journal() const { return journal_; }
    QPushButton* boutonExporter() const { return exporter_; }
    // Reads her data again (off the window's thread).
    void charger();
    // "Exporter ses données…": a folder asked, then everything about her copied there.
    void exporter();

private:
    Dialogs& dialogs_;
    game::ModeleClasse& classe_;
    players::Emplacement eleve_;
    Feuille feuille_;
    const LanceurDisque& lanceur_;
    QTableWidget* fichiers_;
    QLabel* journal_;
    QPushButton* exporter_;
};
