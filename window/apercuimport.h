// What a class list will register, shown before anything is written: how
// many pupils, the first ten names as they will be registered beside their
// line of the file, and for a list without titles the choice of the column
// that holds the first names. "Inscrire" goes on, "Annuler" leaves it all.
#pragma once

#include <QWidget>

namespace game {
class ImportClasse;
}

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

class ApercuImport : public QWidget {
    Q_OBJECT
public:
    // The first names shown.
    static constexpr int nomsMontres = 10;

    explicit ApercuImport(QWidget* parent = nullptr);

    // Shows what `import`, read from the file `fichier`, will register; the
    // column chosen goes to `import`, which must outlive the showing.
    void montrer(game::ImportClasse& import, const QString& fichier);

    QLabel* titre() const { return titre_; }
    QLabel* lecture() const { return lecture_; }
    QComboBox* colonne() const { return colonne_; }
    QTableWidget* noms() const { return noms_; }
    QLabel* suite() const { return suite_; }
    QPushButton* boutonInscrire() const { return inscrire_; }
    QPushButton* boutonAnnuler() const { return annuler_; }

signals:
    void confirme();
    void abandonne();

private:
    void remplir();

    game::ImportClasse* import_ = nullptr;
    QString fichier_;
    QLabel* titre_;
    QLabel* lecture_;
    QWidget* choixColonne_;
    QComboBox* colonne_;
    QTableWidget* noms_;
    QLabel* suite_;
    QPushButton* annuler_;
    QPushButton* inscrire_;
};
