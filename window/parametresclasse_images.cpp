// "Paramètres de la classe": each pupil's picture, chosen in a grid, and the
// name cards of the class printed to a PDF file.
#include "services/services.h"
#include "window/cartesnoms.h"
#include "window/imageseleves.h"
#include "window/parametresclasse.h"

#include <QBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>

// `table_` has to be set up before this runs, and `tout` has to hold its last row already, because
// the new row of buttons goes in just before that one.
void ParametresClasse::ajouterImages(QBoxLayout* tout, players::DepotClasse& classe) {
    image_ = new QPushButton(QStringLiteral("Image…"), this);
    cartes_ = new QPushButton(QStringLiteral("Cartes des noms…"), this);
    cartesNoms_ = new CartesNoms(dialogs_, classe.emplacement(), this);
    // In a dialog a push button is auto-default unless told otherwise, and Enter could then press
    // it.
    for (QPushButton* b : {image_, cartes_})
        b->setAutoDefault(false);
    image_->setToolTip(QStringLiteral("Choisir l'image de l'élève choisi : les élèves qui ne "
                                      "lisent pas encore trouvent leur nom grâce à elle."));
    cartes_->setToolTip(QStringLiteral("Enregistrer en PDF les cartes des élèves choisis (ou de "
                                       "toute la classe) : prénom et image, 8 par page A4."));
    // The view does not take ownership of a delegate, so `table_` is also given as its parent and
    // destroys it.
    table_->setItemDelegateForColumn(game::ModeleClasse::Eleve,
                                     new DelegueImage(game::ModeleClasse::RoleImage, table_));
    table_->setIconSize(QSize(24, 24));
    auto* ligne = new QHBoxLayout;
    ligne->addWidget(new QLabel(QStringLiteral("Images :"), this));
    ligne->addWidget(image_);
    ligne->addWidget(cartes_);
    ligne->addStretch();
    tout->insertLayout(tout->count() - 1, ligne); // above "Réglage :" and "Fermer"
    connect(image_, &QPushButton::clicked, this, &ParametresClasse::choisirImage);
    connect(cartes_, &QPushButton::clicked, this, &ParametresClasse::imprimerCartes);
}

void ParametresClasse::choisirImage() {
    const QModelIndexList lignes = table_->selectionModel()->selectedRows();
    if (lignes.size() != 1) {
        dialogs_.message(this, lignes.isEmpty() ? QStringLiteral("Choisissez d'abord l'élève.")
                                                : QStringLiteral("Choisissez un seul élève."));
        return;
    }
    // The selection counts rows as shown. If sorting puts the model's row 5 at the top, the
    // selection says 0 and mapToSource gives back 5.
    const int ligne = tri_->mapToSource(lignes.first()).row();
    const game::EleveClasse& e = modele_->eleve(ligne);
    // Deleting an earlier picker also drops its connection, so a choice left pending there can no
    // longer be applied.
    delete fenetreImage_;
    fenetreImage_ = new ChoixImage(e.nom, e.reglages.image, this);
    fenetreImage_->setAttribute(Qt::WA_DeleteOnClose);
    fenetreImage_->setWindowModality(Qt::WindowModal);
    // Copied because the lambda runs after this method has returned, when `e` may no longer refer
    // to this pupil.
    const QString nom = e.nom;
    connect(fenetreImage_, &QDialog::accepted, this, [this, nom] {
        const QString image = fenetreImage_->choisie();
        if (image.isEmpty())
            return;
        // The row may have moved meanwhile (the table read again): by name.
        for (int r = 0; r < modele_->rowCount(); ++r) {
            if (modele_->eleve(r).nom != nom)
                continue;
            // An empty string means the change was made; anything else is the text to show. If no
            // row bears the name any more, the loop ends without changing anything.
            const QString echec = modele_->changerImage(r, image);
            if (!echec.isEmpty())
                dialogs_.message(this, echec);
            else
                emit classeChangee(); // the roster shows it
            return;
        }
    });
    // show() returns at once; the choice comes back later through accepted().
    fenetreImage_->show();
}

void ParametresClasse::imprimerCartes() {
    // The table's order; the pupils selected, or the whole class.
    QList<CarteNom> cartes;
    const QItemSelectionModel* selection = table_->selectionModel();
    const bool choisis = selection->hasSelection();
    // Walking the proxy's rows gives the cards the order seen on screen. The selection is asked
    // with the shown row `r`, the pupil is fetched with the source row.
    for (int r = 0; r < tri_->rowCount(); ++r) {
        if (choisis && !selection->isRowSelected(r, {}))
            continue;
        const game::EleveClasse& e =
            modele_->eleve(tri_->mapToSource(tri_->index(r, game::ModeleClasse::Eleve)).row());
        cartes << CarteNom{e.nom, e.reglages.image};
    }
    cartesNoms_->imprimer(cartes);
}
