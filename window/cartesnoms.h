// Name cards for the classroom: each pupil's picture and her name in large
// letters, eight cards to an A4 page with dashed lines to cut along, as a PDF
// file the teacher chooses. The PDF is made in memory; the file is written on
// a thread of its own, since the folder chosen may be a slow share.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class Dialogs;
class QThread;
class QWidget;

struct CarteNom {
    QString nom;
    QString image; // the key of her picture; empty: the card has the name alone
};

inline constexpr int cartesParPage = 8;

// The cards as PDF bytes, in the order given: two columns of four a page.
QByteArray cartesNomsPdf(const QList<CarteNom>& cartes);

class CartesNoms : public QObject {
    Q_OBJECT
public:
    // The file to write, proposed as `proposition`; none when cancelled.
    using ChoixFichier =
        std::function<std::optional<QString>(QWidget* parent, const QString& proposition)>;
    // Writes `contenu` to `chemin` and then calls `fini` on the window's
    // thread with the reason it failed, or nothing.
    using Ecrivain = std::function<void(const QString& chemin, const QByteArray& contenu,
                                        const std::function<void(const QString& erreur)>& fini)>;

    // `dossierEleves`: the pupils' folder, where no file but a pupil's may go.
    CartesNoms(Dialogs& dialogs, const QString& dossierEleves, QWidget* parent);
    // Waits for a file still being written.
    ~CartesNoms() override;

    void remplacerChoix(ChoixFichier choix) { choix_ = std::move(choix); }
    void remplacerEcrivain(Ecrivain ecrivain) { ecrivain_ = std::move(ecrivain); }
    bool ecritureEnCours() const { return enCours_; }

    // Asks where, makes the PDF of `cartes`, has it written and tells how it went.
    void imprimer(const QList<CarteNom>& cartes);

signals:
    // The file was written, or not; the box has told it.
    void termine(bool reussi);

private:
    void ecrireSurUnFil(const QString& chemin, const QByteArray& contenu,
                        const std::function<void(const QString&)>& fini);
    // The path, if it lies in the pupils' folder once links are followed.
    bool dansDossierEleves(const QString& chemin) const;

    Dialogs& dialogs_;
    QWidget* parent_;
    QString dossierEleves_;
    ChoixFichier choix_;
    Ecrivain ecrivain_;
    QThread* fil_ = nullptr;
    bool enCours_ = false;
};
