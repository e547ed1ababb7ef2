// Pupils in the window: the roster, registration and choice, "Jouer", and
// the ways a series ends with its result saved at most once.
#include "exercises/niveaux.h"
#include "players/eleves.h"
#include "players/fiche.h"
#include "players/journal.h"
#include "players/noms.h"
#include "players/renvoi.h"
#include "players/stockage.h"
#include "ui_tform1.h"
#include "window/etiquettes.h"
#include "window/jaugewidget.h"
#include "window/tform1.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QTimer>

using etiquettes::ecrire;

namespace {

const QString invite = QStringLiteral("Qui joue ?");
// One name of the roster's drop-down list, in design pixels: its style sheet's
// 44 pixels, the item's padding and frame, and the list's own frame shared out.
constexpr int hauteurLigneEleve = 56;

// The roster's text set by the program is not a choice of the pupil's.
void texteListeEleves(QComboBox* liste, const QString& texte) {
    const QSignalBlocker bloque(liste);
    liste->setCurrentIndex(-1);
    liste->setEditText(texte);
}

bool ficheExiste(const QString& nom) {
    return players::nomAutorise(nom) && QFileInfo::exists(players::cheminFiche(nom));
}

} // namespace

// ---- Roster, choice and registration ----

void TForm1::Toutdebut() {
    players::creerDossierEleves(players::dossierEleves);
    // Made here so that no pupil can take its name; what a copy stopped during
    // a save left in it goes.
    players::creerDossierEleves(players::dossierTravail());
    QString refus;
    try {
        players::nettoyerTemporaires();
    } catch (const players::FicheError& e) {
        refus = e.message(); // told once the roster is there to choose from
    }
    QStringList noms = players::listerEleves(players::dossierEleves);
    players::trierNoms(noms);
    QComboBox* liste = ui().ComboBox1;
    {
        const QSignalBlocker bloque(liste);
        nomsEleves->setStringList(noms);
    }
    texteListeEleves(liste, invite);
    if (!refus.isEmpty())
        erreurs_.report(refus);
}

void TForm1::rafraichirListe() {
    listePerimee_ = false;
    const QString texte = ui().ComboBox1->currentText();
    Toutdebut();
    const game::EtatPartie& e = partie_.etat();
    const players::Emplacement ici =
        e.joueurChoisi ? players::ouEstEleve(e.joueur) : players::Emplacement{e.joueur, false};
    if (ici.archive) {
        oublierJoueur();
    } else if (ici.nom != e.joueur) {
        texteListeEleves(ui().ComboBox1, ici.nom);
        chargeinfos();
    } else {
        texteListeEleves(ui().ComboBox1, texte);
    }
}

void TForm1::oublierJoueur() {
    lignesFiche->vider();
    empreinteLue_.reset();
    partie_.oublierJoueur();
    lireReglages();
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
                       " QComboBox#ComboBox1 QAbstractItemView::item { min-height: 44px; }"
                       " QComboBox#ComboBox1 QScrollBar:vertical { width: 40px; }"));
    QAbstractItemView* vue = liste->view();
    vue->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    vue->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    const int bas = liste->mapTo(ui().centralwidget, QPoint(0, liste->height())).y();
    const int place = tailleDessin().height() - bas - 12;
    liste->setMaxVisibleItems(std::max(3, place / hauteurLigneEleve));
}

void TForm1::chargeinfos() {
    lignesFiche->vider();
    empreinteLue_.reset();
    partie_.choisirJoueur(ui().ComboBox1->currentText());
    lireReglages();
    const QString& joueur = partie_.etat().joueur;
    if (!ficheExiste(joueur))
        return;
    const QByteArray contenu = players::lireContenuFiche(joueur);
    players::Fiche fiche = players::analyserFiche(contenu, joueur);
    partie_.ficheLue(fiche.niveau);
    lignesFiche->remplacer(std::move(fiche.lignes));
    empreinteLue_ = players::empreinte(contenu);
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

void TForm1::lireReglages() {
    const game::EtatPartie& e = partie_.etat();
    // Where her files are now: a pupil renamed or archived since this copy
    // chose her keeps her settings until the window follows her.
    const players::Emplacement ici =
        e.joueurChoisi ? players::ouEstEleve(e.joueur) : players::Emplacement{e.joueur, false};
    const players::Reglages r =
        e.joueurChoisi ? players::lireParametres(ici).reglages : players::Reglages{};
    partie_.reglages(r);
    // "Révision des erreurs": the numbers missed in the last series at this level.
    QList<int> aReviser;
    if (r.revision) {
        try {
            aReviser = players::nombresAReviser(players::lireJournalDe(ici), e.niveau);
        } catch (const players::FicheError&) {
            // No journal to read: the series draws as usual.
        }
    }
    partie_.reviser(r.revision, aReviser);
}

void TForm1::montrerSeuil() {
    etiquettes::ecrire(ui().Label5, QStringLiteral("Nombre de niveaux disponibles : %1.\n"
                                                   "Passage au niveau suivant : %2 points.")
                                        .arg(exercises::nbNiveaux)
                                        .arg(partie_.seuil()));
}

QString TForm1::pourEleve(const QString& texte) const {
    return partie_.reglagesActifs().majuscules ? texte.toUpper() : texte;
}

bool TForm1::montrerAjout(const players::ResultatAjoute& ajout, const QString& ligne) {
    // Otherwise the record is read again whole, as when the pupil is chosen.
    if (ligne.isEmpty() || !ajout.avant || ajout.avant != empreinteLue_ ||
        lignesJoueur().size() < 2 || ui().ComboBox1->currentText() != partie_.etat().joueur ||
        ligne.contains(QLatin1Char('\n')) || ligne.contains(QLatin1Char('\r')))
        return false;
    // The texts as reading the record back would give them.
    lignesFiche->ajouter(QStringLiteral("Ton niveau :"), QString::number(ajout.niveau),
                         QString::fromUtf8(ligne.toUtf8()));
    empreinteLue_ = ajout.apres;
    // As a list filled again shows it: from its top, nothing selected.
    ui().ListBox1->selectionModel()->clear();
    ui().ListBox1->scrollToTop();
    partie_.ficheLue(ajout.niveau);
    montrerNiveau();
    return true;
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
    for (const QString& dossier : {players::dossierEleves, players::dossierParam})
        if (!QFileInfo(dossier).isDir())
            QDir().mkdir(dossier);
    const players::NomExamine examen =
        players::examinerNom(ui().Edit2->text(), players::listerEntrees(players::dossierEleves));
    if (examen.refus != players::RefusNom::Aucun) {
        direMessageNom(players::texteRefus(examen.refus));
        return;
    }
    const QString nom = examen.nom;
    const QString texteAvant = ui().ComboBox1->currentText();
    texteListeEleves(ui().ComboBox1, nom);
    if (!inscrit(nom, QStringLiteral("1"), players::dossierEleves)) {
        texteListeEleves(ui().ComboBox1, texteAvant); // another copy was first: refused
        direMessageNom(players::texteRefus(players::RefusNom::Existant));
        return;
    }
    ui().Edit2->setText(nom);
    chargeinfos();
    Toutdebut();
    texteListeEleves(ui().ComboBox1, ui().Edit2->text());
}

bool TForm1::inscrit(const QString& nom, const QString& niveauTexte, const QString& dossier) {
    // The record and the parameters file together, or neither.
    if (dossier == players::dossierEleves)
        return players::inscrireFiche(nom, players::contenuInscription(niveauTexte));
    players::ecrireFichier(dossier + nom, players::contenuInscription(niveauTexte), nom);
    creerParametres(nom);
    return true;
}

void TForm1::creerParametres(const QString& nom) {
    players::ecrireFichier(players::cheminParametres(nom), players::contenuParametres(), nom);
}

void TForm1::BitBtn1Click() {
    ui().Edit1->show();
    ui().Image2->show();
    ui().Button3->hide();
    // Only for a pupil whose record was read (a failed load leaves no lines):
    // the series would otherwise be saved over that record without its history.
    const game::EtatPartie& e = partie_.etat();
    if (e.joueurChoisi && !lignesJoueur().isEmpty() && ficheExiste(e.joueur)) {
        jouer();
    } else if (!ficheExiste(ui().ComboBox1->currentText())) {
        direNomInconnu(ui().ComboBox1->currentText());
    }
    partie_.fermerApprentissage();
}

// ---- Saving and ending a series ----

void TForm1::enregistrer(players::Chemin chemin) {
    const players::Decision decision = partie_.decider(chemin);
    std::optional<players::ResultatAjoute> ajout;
    if (decision.ecriture) {
        try {
            ajout = players::ajouterResultatSuivi(*decision.ecriture);
        } catch (const players::FicheError& e) {
            partie_.ecrite(false);
            if (chemin != players::Chemin::Commencer)
                throw;
            throw players::FicheError(e.message() +
                                      QStringLiteral(" Le résultat de %1 « %2 » n'a pas été gardé.")
                                          .arg(decision.ecriture->eleve, decision.ecriture->ligne));
        } catch (...) {
            partie_.ecrite(false);
            throw;
        }
    }
    partie_.ecrite(true);
    // Only the pupil whose record was written is read again: another pupil
    // chosen since keeps the window.
    const game::EtatPartie& e = partie_.etat();
    if (ajout && ajout->ecrit != players::Emplacement{decision.ecriture->eleve, false}) {
        // Renamed or archived (here or on another machine) since this copy chose
        // her: the line went to her record where it is now. Renamed, the window
        // takes her new name at once; archived, she plays on (her next lines
        // go to the archives too) and is no longer chosen back on the welcome
        // screen.
        listePerimee_ = true;
        if (!ajout->ecrit.archive && decision.ecriture->eleve == e.joueur && e.joueurChoisi) {
            rafraichirListe();
            partie_.appliquerNiveauDecide();
            return;
        }
    }
    if (decision.ecriture && decision.ecriture->eleve == e.joueur && e.joueurChoisi &&
        !montrerAjout(*ajout, decision.ecriture->ligne))
        chargeinfos();
    partie_.appliquerNiveauDecide();
}

void TForm1::conclureSerie(players::Chemin chemin) {
    enregistrer(chemin);
}

void TForm1::FormClose() {
    conclureSerie(players::Chemin::Fermeture);
}

void TForm1::MenuItem4Click() {
    conclureSerie(players::Chemin::Quitter);
    services().lifecycle.quit();
}

void TForm1::MenuItem6Click() {
    if (partie_.conclutEnPartant()) {
        Timer2->stop();
        conclureSerie(players::Chemin::ChoisirJoueur);
    }
    ui().Entree->show();
    fermerPortail();
    ui().CommenceImg->hide();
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
}

void TForm1::BitBtn4Click() {
    // The series was concluded when the timer ran out; a line whose save failed then
    // gets one more try here rather than being lost without a word.
    conclureSerie(players::Chemin::Quitter);
    services().lifecycle.quit();
}
