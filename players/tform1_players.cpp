// Pupils in the window: the roster, registration and choice, "Jouer", and
// the ways a series ends with its result saved at most once.
#include "app/tform1.h"
#include "exercises/niveaux.h"
#include "players/fiche.h"
#include "players/roster.h"
#include "ui_tform1.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QTimer>

namespace {

const QString invite = QStringLiteral("Qui joue ?");
const QString texteInscription = QStringLiteral("Inscrire nouveau joueur ici.");

// The roster's text set by the program is not a choice of the pupil's.
void texteRoster(QComboBox* roster, const QString& texte) {
    const QSignalBlocker bloque(roster);
    roster->setCurrentIndex(-1);
    roster->setEditText(texte);
}

bool ficheExiste(const QString& nom) {
    return players::nomAutorise(nom) && QFileInfo::exists(players::cheminFiche(nom));
}

} // namespace

// ---- Roster, choice and registration ----

void TForm1::Toutdebut() {
    players::creerDossierEleves(players::dossierEleves);
    QStringList noms = players::listerEleves(players::dossierEleves);
    players::trierNoms(noms);
    QComboBox* roster = ui().ComboBox1;
    {
        const QSignalBlocker bloque(roster);
        roster->clear();
        roster->addItems(noms);
    }
    texteRoster(roster, invite);
}

void TForm1::ComboBox1Change() {
    chargeinfos();
}

void TForm1::chargeinfos() {
    lignesJoueur.clear();
    ui().ListBox1->clear();
    joueur = ui().ComboBox1->currentText();
    joueurChoisi = true;
    if (!ficheExiste(joueur))
        return;
    const players::Fiche fiche = players::lireFiche(joueur);
    niveau = fiche.niveau;
    lignesJoueur = fiche.lignes;
    ui().ListBox1->addItems(lignesJoueur);
    ui().BitBtn1->setEnabled(true);
    titreJoueur();
}

void TForm1::titreJoueur() {
    setWindowTitle(QStringLiteral(" Savoir utiliser un boulier. Tu es ") + joueur +
                   QStringLiteral(" et tu joues au niveau ") + QString::number(niveau) +
                   QLatin1Char('.'));
}

void TForm1::Edit2DblClick() {
    ui().Edit2->clear();
    if (ui().Edit2->isVisible() && ui().Edit2->isEnabled())
        ui().Edit2->setFocus();
}

void TForm1::Button5Click() {
    for (const QString& dossier : {players::dossierEleves, players::dossierParam})
        if (!QFileInfo(dossier).isDir())
            QDir().mkdir(dossier);
    const QString nom = ui().Edit2->text();
    if (nom.isEmpty() || nom == QStringLiteral(" ") || nom == texteInscription ||
        !players::nomAutorise(nom) || players::nomTropLong(nom) ||
        QFileInfo::exists(players::cheminFiche(nom)))
        return;
    texteRoster(ui().ComboBox1, nom);
    inscrit(nom, QStringLiteral("1"), players::dossierEleves);
    chargeinfos();
    Toutdebut();
    texteRoster(ui().ComboBox1, ui().Edit2->text());
}

void TForm1::inscrit(const QString& nom, const QString& niveauTexte, const QString& dossier) {
    players::ecrireFichier(dossier + nom, players::contenuInscription(niveauTexte), nom);
    creerParametres(nom);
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
    if (joueurChoisi && !lignesJoueur.isEmpty() && ficheExiste(joueur))
        jouer();
    modeApprentissage = 0;
}

// ---- Saving and ending a series ----

void TForm1::enregistrer(const QString& nom, const QString& ligne) {
    // Only a series really in progress is written, and only once.
    if (points == 0 || !joueurChoisi || dejaEnregistre || !serieEnCours ||
        !players::nomAutorise(nom)) {
        dejaEnregistre = true;
        return;
    }
    players::ecrireFiche(nom, niveau, lignesJoueur, ligne);
    // Written: whatever happens to the reload, this series is never written again.
    dejaEnregistre = true;
    serieEnCours = false;
    chargeinfos();
}

void TForm1::conclureSerie() {
    if (!serieEnCours) {
        // Already concluded, or never started: no line, and no second rise of the level.
        dejaEnregistre = true;
        return;
    }
    // Computed from the level played, so that a retry after a failed save
    // raises the level once only.
    niveau = points >= exercises::pointsPourPasser ? niveauSerie + 1 : niveauSerie;
    enregistrer(joueur, players::ligneResultat(services().clock.today(), niveauSerie, points));
    serieEnCours = false;
}

void TForm1::FormClose() {
    conclureSerie();
}

void TForm1::MenuItem4Click() {
    conclureSerie();
    services().lifecycle.quit();
}

void TForm1::MenuItem6Click() {
    if (modeApprentissage == 0 && joueurChoisi) {
        Timer2->stop();
        conclureSerie();
    }
    ui().Entree->show();
    ui().CommenceImg->hide();
}

void TForm1::BitBtn2Click() {
    ui().Fini->hide();
    jouer();
}

void TForm1::BitBtn3Click() {
    ui().Fini->hide();
    ui().Entree->show();
}

void TForm1::BitBtn4Click() {
    services().lifecycle.quit();
}
