// The teacher's side of the window: the adult gate, "Différencier" >
// "Paramètres de la classe…" and what the gate guards in play.
#include "ui_tform1.h"
#include "window/parametresclasse.h"
#include "window/tform1.h"

void TForm1::MenuItem8Click() {
    ouvrirParametresClasse();
}

bool TForm1::demanderAdulte() {
    return portail_.demander(this);
}

void TForm1::ouvrirParametresClasse(QWidget* dessus, const QString& eleve) {
    QWidget* parent = dessus ? dessus : this;
    if (!portail_.demander(parent))
        return;
    if (parametresClasse_) {
        if (eleve.isEmpty())
            parametresClasse_->modele().charger();
        else
            parametresClasse_->choisirEleve(eleve);
        parametresClasse_->raise();
        parametresClasse_->activateWindow();
        portail_.garder(parametresClasse_);
        return;
    }
    parametresClasse_ = new ParametresClasse(services().dialogs, depot_, parent);
    parametresClasse_->setAttribute(Qt::WA_DeleteOnClose);
    parametresClasse_->setWindowModality(Qt::WindowModal);
    parametresClasse_->remplacerFeuilleEleve([this](const players::Emplacement& e) {
        return services().classSummary.pupilSheet(e.nom, e.archive, services().clock.today());
    });
    parametresClasse_->remplacerEcrireBilan(
        [this](const QString& fichier) { return services().classSummary.write(fichier); });
    // Closing it closes the gate, as does closing the archives' window over it.
    portail_.garder(parametresClasse_);
    connect(&parametresClasse_->modele(), &game::ModeleClasse::modifie, this,
            [this](const QString& nom) { proteger([this, nom] { eleveModifie(nom); }); });
    // An open class summary shows the new level or pass mark.
    connect(&parametresClasse_->modele(), &game::ModeleClasse::modifie, this,
            [this] { services().classSummary.classeModifiee(this); });
    connect(parametresClasse_, &ParametresClasse::classeChangee, this,
            [this] { proteger([this] { classeChangee(); }); });
    if (!eleve.isEmpty())
        parametresClasse_->choisirEleve(eleve);
    parametresClasse_->show();
}

void TForm1::eleveModifie(const QString& nom) {
    const game::EtatPartie& e = partie_.etat();
    if (!e.joueurChoisi || e.joueur != nom || !ui().Entree->isVisible())
        return; // a series in progress keeps its settings; the next reads them
    chargeinfos();
}

void TForm1::classeChangee() {
    services().classSummary.classeModifiee(this); // pupils renamed, put away or registered
    if (ui().Entree->isVisible())
        rafraichirListe();
    else
        seance_->classeChangee(); // a series in progress keeps its pupil; her saves follow her
}

bool TForm1::niveauPermis() {
    return partie_.reglagesActifs().commandes == players::Commandes::Eleve ||
           portail_.verifier(this);
}

bool TForm1::compteursPermis() {
    return !partie_.serieEnCours() || demanderAdulte();
}

void TForm1::fermerPortail() {
    portail_.fermer();
    if (seance_->listePerimee())
        rafraichirListe();
}
