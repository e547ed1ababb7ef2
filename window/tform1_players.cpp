// Pupils in the window: the roster, registration and choice, "Jouer", and
// the ways a series ends with its result saved at most once.
#include "exercises/niveaux.h"
#include "game/seance.h"
#include "players/noms.h"
#include "ui_tform1.h"
#include "window/etiquettes.h"
#include "window/glisserdefiler.h"
#include "window/imageseleves.h"
#include "window/jaugewidget.h"
#include "window/progreseleve.h"
#include "window/tform1.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QScrollBar>
#include <QScroller>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QTimer>

using etiquettes::ecrire;

namespace {

const QString invite = QStringLiteral("Qui joue ?");
// One name of the roster's drop-down list, in design pixels: its style sheet's
// 52 pixels (the pupil's picture and a margin), the item's padding and frame,
// and the list's own frame shared out.
constexpr int hauteurLigneEleve = 64;
// A pupil's picture beside her name, in the box and in its list, in design pixels.
constexpr int tailleImageEleve = 48;

// The roster's text set by the program is not a choice of the pupil's. A
// pupil's name selects her row, so that her picture shows beside it.
void texteListeEleves(QComboBox* liste, const QString& texte) {
    const QSignalBlocker bloque(liste);
    liste->setCurrentIndex(liste->findText(texte, Qt::MatchExactly | Qt::MatchCaseSensitive));
    liste->setEditText(texte);
}

// The roster's pictures beside the names, its scroll bar plain to see, and
// its list dragged by touch or by a pen.
void listeDefilable(QComboBox* liste) {
    liste->setIconSize(QSize(tailleImageEleve, tailleImageEleve));
    QAbstractItemView* vue = liste->view();
    vue->setIconSize(liste->iconSize());
    // A scroll bar seen from the back of the class: a purple handle on a pale
    // track, as wide as a finger.
    vue->verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { width: 40px; margin: 0px; background: #F3E3F3;"
        " border-left: 2px solid #800080; }"
        " QScrollBar::handle:vertical { background: #800080; min-height: 60px;"
        " border-radius: 12px; margin: 4px; }"
        " QScrollBar::handle:vertical:pressed { background: #5A005A; }"
        " QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px; border: "
        "none; }"
        " QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
    // Dragged by a finger, and by a whiteboard's pen, which gives mouse
    // events: a press and release without moving still chooses a name.
    QScroller::grabGesture(vue->viewport(), QScroller::TouchGesture);
    new GlisserDefiler(vue);
}

} // namespace

// ---- Roster, choice and registration ----

void TForm1::Toutdebut() {
    afficherRoster(seance_->ouvrirClasse());
}

void TForm1::afficherRoster(const game::Roster& roster) {
    QComboBox* liste = ui().ComboBox1;
    {
        const QSignalBlocker bloque(liste);
        nomsEleves->remplir(roster.noms, roster.images);
    }
    texteListeEleves(liste, invite);
    if (!roster.refus.isEmpty())
        erreurs_.report(roster.refus); // told once the roster is there to choose from
}

void TForm1::rafraichirListe() {
    const QString texte = ui().ComboBox1->currentText();
    game::Suivi suivi = game::Suivi::Ici;
    afficherRoster(seance_->relireClasse(&suivi));
    switch (suivi) {
    case game::Suivi::Archivee:
        montrerPersonne();
        break;
    case game::Suivi::Renommee:
        montrerJoueurSuivi();
        break;
    case game::Suivi::Ici:
        texteListeEleves(ui().ComboBox1, texte);
        break;
    }
}

void TForm1::montrerJoueurSuivi() {
    texteListeEleves(ui().ComboBox1, partie_.etat().joueur);
    if (!lignesJoueur().isEmpty())
        montrerNiveau();
}

void TForm1::montrerPersonne() {
    montrerSeuil();
    ui().BitBtn1->setEnabled(false);
    setWindowTitle(QStringLiteral("Tarvelo CE1"));
}

void TForm1::ComboBox1Change() {
    direMessageNom(QString());
    chargeinfos();
}

void TForm1::preparerListeEleves() {
    QComboBox* liste = ui().ComboBox1;
    // A plain drop-down list below the box, in big letters, rows and a scroll
    // bar a finger can hold; the list never reaches past the bottom of the play
    // area.
    liste->setStyleSheet(
        liste->styleSheet() +
        QStringLiteral(" QComboBox#ComboBox1 { combobox-popup: 0; }"
                       " QComboBox#ComboBox1 QAbstractItemView { font: bold 36px \"Times New "
                       "Roman\"; color: #800080; background-color: #FFFFFF;"
                       " selection-background-color: #800080; selection-color: #FFFFFF; }"
                       " QComboBox#ComboBox1 QAbstractItemView::item { min-height: 52px; }"));
    QAbstractItemView* vue = liste->view();
    vue->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    vue->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    listeDefilable(liste);
    const int bas = liste->mapTo(ui().centralwidget, QPoint(0, liste->height())).y();
    const int place = tailleDessin().height() - bas - 12;
    liste->setMaxVisibleItems(std::max(3, place / hauteurLigneEleve));
}

void TForm1::chargeinfos() {
    if (seance_->choisir(ui().ComboBox1->currentText()))
        montrerNiveau();
}

void TForm1::montrerNiveau() {
    ui().BitBtn1->setEnabled(true);
    titreJoueur();
    montrerSeuil();
}

void TForm1::titreJoueur() {
    const game::EtatPartie& e = partie_.etat();
    setWindowTitle(pourEleve(QStringLiteral(" Savoir utiliser un boulier. Tu es ") + e.joueur +
                             QStringLiteral(" et tu joues au niveau ") + QString::number(e.niveau) +
                             QLatin1Char('.')));
}

void TForm1::montrerSeuil() {
    progres_->seuil(partie_.seuil());
    etiquettes::ecrire(ui().Label5, QStringLiteral("Nombre de niveaux disponibles : %1.\n"
                                                   "Passage au niveau suivant : %2 points.")
                                        .arg(exercises::nbNiveaux)
                                        .arg(partie_.seuil()));
}

QString TForm1::pourEleve(const QString& texte) const {
    return partie_.reglagesActifs().majuscules ? texte.toUpper() : texte;
}

void TForm1::Edit2DblClick() {
    ui().Edit2->clear();
    if (ui().Edit2->isVisible() && ui().Edit2->isEnabled())
        ui().Edit2->setFocus();
}

void TForm1::Edit2Change() {
    direMessageNom(QString());
}

void TForm1::direMessageNom(const QString& texte) {
    if (messageNom_->text() == texte)
        return;
    messageNom_->setText(texte);
    // Said by screen readers with the label and with the field it is about.
    messageNom_->setAccessibleName(texte);
    ui().Edit2->setAccessibleDescription(texte);
    QAccessibleEvent nom(messageNom_, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nom);
    QAccessibleEvent description(ui().Edit2, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&description);
}

void TForm1::direNomInconnu(const QString& nom) {
    const QString nomLu = nom.trimmed();
    const QString debut =
        nomLu.isEmpty() || nom == invite
            ? QStringLiteral("Choisis ton prénom dans la liste.")
            : QStringLiteral("Le prénom «\u00A0%1\u00A0» n'est pas dans la liste.").arg(nomLu);
    direMessageNom(debut + QStringLiteral(" Pour t'inscrire, écris ton prénom dans la case du "
                                          "haut, puis appuie sur «\u00A0Inscrire\u00A0»."));
}

void TForm1::Button5Click() {
    // Refused, or another copy registered the name first.
    const players::NomExamine examen = seance_->inscrire(ui().Edit2->text());
    if (examen.refus != players::RefusNom::Aucun) {
        direMessageNom(players::texteRefus(examen.refus));
        return;
    }
    // She is chosen in the list; the field is ready for the next name.
    ui().Edit2->clear();
    if (!lignesJoueur().isEmpty())
        montrerNiveau();
    Toutdebut();
    texteListeEleves(ui().ComboBox1, examen.nom);
}

void TForm1::BitBtn1Click() {
    ui().Edit1->show();
    ui().Image2->show();
    ui().Button3->hide();
    if (seance_->peutJouer()) {
        jouer();
    } else if (!seance_->ficheExiste(ui().ComboBox1->currentText())) {
        direNomInconnu(ui().ComboBox1->currentText());
    }
    partie_.fermerApprentissage();
}

// ---- Saving and ending a series ----

void TForm1::enregistrer(players::Chemin chemin, std::function<void()> ensuite) {
    seance_->enregistrer(chemin, [this, ensuite](const game::FinSauvegarde& fin) {
        montrerSauvegarde(fin);
        if (fin.reussie && ensuite)
            proteger(ensuite);
    });
}

void TForm1::montrerSauvegarde(const game::FinSauvegarde& fin) {
    if (!fin.reussie) {
        erreurs_.report(fin.erreur);
        return;
    }
    switch (fin.apres) {
    case game::ApresSauvegarde::Rien:
        return;
    case game::ApresSauvegarde::LigneAjoutee:
        // As a list filled again shows it: from its top, nothing selected.
        ui().ListBox1->selectionModel()->clear();
        ui().ListBox1->scrollToTop();
        montrerNiveau();
        return;
    case game::ApresSauvegarde::FicheRelue:
        montrerNiveau();
        return;
    case game::ApresSauvegarde::EleveSuivie:
        afficherRoster(seance_->relireClasse(nullptr));
        montrerJoueurSuivi();
        return;
    }
}

void TForm1::conclureSerie(players::Chemin chemin, std::function<void()> ensuite) {
    enregistrer(chemin, std::move(ensuite));
}

void TForm1::FormClose() {
    conclureSerie(players::Chemin::Fermeture, [this] {
        sortieEcrite_ = true;
        if (fermerApresEcriture_)
            close();
    });
}

void TForm1::MenuItem4Click() {
    conclureSerie(players::Chemin::Quitter, [this] { services().lifecycle.quit(); });
}

void TForm1::MenuItem6Click() {
    const auto choisirUnJoueur = [this] {
        ui().Entree->show();
        fermerPortail();
        ui().CommenceImg->hide();
    };
    if (!partie_.conclutEnPartant()) {
        choisirUnJoueur();
        return;
    }
    Timer2->stop();
    conclureSerie(players::Chemin::ChoisirJoueur, choisirUnJoueur);
}

void TForm1::BitBtn2Click() {
    ui().Fini->hide();
    jouer();
}

void TForm1::BitBtn3Click() {
    ui().Fini->hide();
    // The next pupil starts with nothing of this one's series: no score on the
    // gauge, no number asked, no answer typed.
    ui().gauge->effacer();
    ui().Label6->hide();
    ecrire(ui().Label6, QString());
    ui().Edit1->setText(QString());
    ui().Entree->show();
    fermerPortail();
    // Nobody chosen: the next pupil finds "Qui joue ?" and chooses her own name.
    seance_->oublier();
    texteListeEleves(ui().ComboBox1, invite);
    direMessageNom(QString());
    montrerPersonne();
}

void TForm1::BitBtn4Click() {
    // The series was concluded when the timer ran out; a line whose save failed then
    // gets one more try here rather than being lost without a word.
    conclureSerie(players::Chemin::Quitter, [this] { services().lifecycle.quit(); });
}
