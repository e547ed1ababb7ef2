// Levels, questions and answers, the learning mode, the score, the gauge and
// the series timer, and the two level commands of the menu.
#include "exercises/niveaux.h"
#include "exercises/reponse.h"
#include "exercises/retours.h"
#include "exercises/typesexercice.h"
#include "services/resourcenames.h"
#include "services/settings.h"
#include "ui_tform1.h"
#include "window/accessibilite.h"
#include "window/couleurs.h"
#include "window/ecranconsigne.h"
#include "window/ecranfin.h"
#include "window/etiquettes.h"
#include "window/jaugewidget.h"
#include "window/marquestiges.h"
#include "window/picturebutton.h"
#include "window/reglages.h"
#include "window/tform1.h"

#include <QAction>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QSettings>
#include <QTextCharFormat>
#include <QTimer>

using abacus::Tige;
using etiquettes::centrer;
using etiquettes::ecrire;
using exercises::Exercice;
using exercises::Marques;
using exercises::NombreDemande;
using exercises::SourceReponse;

namespace {

using couleurs::blanc;
using couleurs::fondBoiteValeur;
using couleurs::orange;
using couleurs::rougeChiffre;

void couleurFond(QWidget* w, const QColor& couleur) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, couleur);
    w->setPalette(p);
}

// Colours some characters of a line edit (an empty list clears them). The
// field has no rich text; the input method's text formats colour its characters.
void colorerCaracteres(QLineEdit* champ, const QList<bool>& marques) {
    QList<QInputMethodEvent::Attribute> attributs;
    QTextCharFormat format;
    format.setForeground(rougeChiffre);
    format.setBackground(blanc);
    for (qsizetype i = 0; i < marques.size(); ++i)
        if (marques[i])
            attributs << QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat,
                                                      int(i) - champ->cursorPosition(), 1, format);
    QInputMethodEvent e(QString(), attributs);
    QCoreApplication::sendEvent(champ, &e);
}

} // namespace

// ---- Levels ----

void TForm1::jouer() {
    seance_->quandEcrit([this] { proteger([this] { jouerMaintenant(); }); });
}

void TForm1::jouerMaintenant() {
    move(x(), 0);
    Timer2->stop();
    ecranFin_->hide();
    ui().Button2->hide();
    ui().BitBtn5->hide();
    leniveau();
    // Nothing of the last question stays: an abacus at rest, its value 0, no mark.
    if (etatVue_.nbBoules != 0) {
        creerLeBoulier();
        ecrire(ui().Label2, QStringLiteral("0"));
        centrer(ui().Label2, ui().Shape2->x(), ui().Shape2->width());
        CompteursI();
    }
    effacerRetours();
    nommerValeurs();
    ui().CommenceImg->show();
    // In front of the beads, whole and clickable, whatever was built before.
    ui().CommenceImg->raise();
    ui().Entree->hide();
    ui().BitBtn1->setEnabled(false);
    partie_.abandonnerSerie();
    // The instruction was read: the start picture is what comes next.
    apresConsigne();
}

void TForm1::apresConsigne() {
    // While the instruction's screen is up it keeps the focus; its closing calls this again.
    if (!ecranConsigne_->isHidden())
        return;
    if (ui().CommenceImg->isVisible() && ui().CommenceImg->isEnabled())
        ui().CommenceImg->setFocus(Qt::TabFocusReason);
}

void TForm1::leniveau() {
    for (int i = 8; i <= 10; ++i)
        trouverComme<QLabel>(QStringLiteral("Label") + QString::number(i))->hide();
    const exercises::LigneNiveau& ligne = partie_.preparerNiveau();
    const exercises::TypeExercice& type = partie_.typeExercice();
    ui().Edit1->setVisible(type.saisieVisible);
    // The instruction is heard while its screen is shown.
    jouerSon(type.sonConsigne);
    ecranConsigne_->afficher(pourEleve(type.consigne), type.source == SourceReponse::Saisie,
                             EcranConsigne::nombreExemple(ligne));
    ui().Label2->setVisible(ligne.valeurVisible);
    Timer2->setInterval(ligne.intervalleTic);
    ui().Button3->hide();
    ui().Image2->show();
    montrerIndicationSaisie();
}

// ---- Questions and answers ----

void TForm1::CommenceImgClick() {
    move(x(), 0);
    ecranConsigne_->hide();
    ui().CommenceImg->hide();
    // A series concluded earlier whose save failed gets a last try; if it fails
    // again the error box says so, and this series starts all the same.
    seance_->reprendreSauvegarde([this](const game::FinSauvegarde& fin) {
        montrerSauvegarde(fin);
        proteger([this] {
            reinitialiser();
            seance_->commencer();
            portail_.fermer(); // what the teacher opened does not stay open for the series
            Timer2->start();
            proposer1();
        });
    });
}

void TForm1::CommenceImgMouseDown() {
    setPicture(ui().CommenceImg, res::commencerPresse);
}

void TForm1::CommenceImgMouseUp() {
    setPicture(ui().CommenceImg, res::commencerRepos);
}

void TForm1::proposer1() {
    const std::optional<int> n = partie_.proposer();
    if (!n)
        return; // no level prepared: nothing to ask
    const exercises::TypeExercice& type = partie_.typeExercice();
    if (type.nombreDemande == NombreDemande::Etiquette) {
        ecrire(ui().Label6, QString::number(*n));
        ui().Label6->show();
    }
    ecrire(ui().Label2, QStringLiteral("0"));
    centrer(ui().Label2, ui().Shape2->x(), ui().Shape2->width());
    ui().Label2->setVisible(partie_.etat().valeurVisible && !type.valeurCachee);
    centrer(ui().Label6, ui().Shape2->x(), ui().Shape2->width());
    creerLeBoulier();
    ui().Image2->show();
    if (type.nombreDemande == NombreDemande::Boulier) {
        afficherNombre(*n);
        ui().Label6->hide();
    }
    if (type.saisieVisible) {
        ui().Edit1->setText(QString()); // unlike clear(), also forgets the undo history
        if (ui().Edit1->isVisible() && ui().Edit1->isEnabled())
            ui().Edit1->setFocus();
    }
    CompteursI();
    effacerRetours();
    ui().Button2->hide();
    montrerIndicationSaisie();
    nommerValeurs();
    direQuestion();
}

void TForm1::verifier() {
    const QString saisie = ui().Edit1->text();
    const game::Verdict verdict = seance_->repondre(saisie);
    switch (verdict.resultat) {
    case game::Resultat::Vide:
        services().dialogs.message(this, QStringLiteral("Tu n'as rien écrit."));
        return;
    case game::Resultat::Juste:
        jouerSon(res::sonBien);
        couleurFond(ui().Edit1, couleurs::juste);
        lescore(partie_.etat().points);
        if (partie_.questionsFinies()) {
            finirSerie();
        } else {
            annonce_->preparer(QStringLiteral("Bien !"));
            proposer1();
        }
        return;
    case game::Resultat::Faux:
        couleurFond(ui().Edit1, orange);
        // The value box shows the answer set on the abacus.
        if (partie_.typeExercice().source == SourceReponse::Boulier)
            colorerBoiteValeur(true);
        if (verdict.reponseOfferte)
            ui().Button2->show();
        if (verdict.marquer)
            montrerErreurs(saisie);
        annonce_->dire(QStringLiteral("Essaie encore."));
        // The next digit typed replaces the wrong answer rather than going after it.
        etatVue_.saisieARemplacer = partie_.typeExercice().saisieVisible;
        jouerSon(res::sonEncore);
        return;
    }
}

void TForm1::Image2Click() {
    // Nothing is asked before the start picture: no answer, no untimed series.
    if (partie_.peutRepondre())
        verifier();
}

void TForm1::Image2MouseDown() {
    setPicture(ui().Image2, res::validerPresse);
}

void TForm1::Image2MouseUp() {
    setPicture(ui().Image2, res::validerRepos);
}

bool TForm1::Edit1KeyPress(QKeyEvent* key) {
    const QString texte = key->text();
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (partie_.peutRepondre())
            verifier();
        return true;
    }
    // Keys that type no character (arrows, Home, Delete, shortcuts) keep working.
    if (texte.isEmpty() || !texte.at(0).isPrint()) {
        // After a wrong answer, as over a selection: rubbing out takes it all,
        // moving the cursor keeps it to be edited (Shift, for the digits of
        // some keyboards, changes nothing).
        if (etatVue_.saisieARemplacer) {
            switch (key->key()) {
            case Qt::Key_Backspace:
            case Qt::Key_Delete:
                ui().Edit1->clear();
                return true;
            case Qt::Key_Left:
            case Qt::Key_Right:
            case Qt::Key_Home:
            case Qt::Key_End:
                etatVue_.saisieARemplacer = false;
                break;
            default:
                break;
            }
        }
        return false;
    }
    const QChar c = texte.at(0);
    const bool permis = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.');
    if (permis && etatVue_.saisieARemplacer)
        ui().Edit1->clear();
    return !permis;
}

void TForm1::Edit1DblClick() {
    ui().Edit1->setText(QString());
}

void TForm1::Edit1Change() {
    etatVue_.saisieARemplacer = false;
    // A digit coloured as wrong no longer means anything once the answer is edited.
    if (!etatVue_.chiffresMarques.isEmpty()) {
        etatVue_.chiffresMarques.clear();
        colorerCaracteres(ui().Edit1, {});
    }
    if (partie_.etat().modeExercice != Exercice::Aucun)
        return;
    if (const std::optional<int> nombre = exercises::lireReponse(ui().Edit1->text()))
        afficherNombre(*nombre);
}

void TForm1::Button2Click() {
    ui().Image2->hide();
    if (etatVue_.marquesTiges)
        etatVue_.marquesTiges->marquer({});
    // The box now shows the answer given, not a mistake.
    colorerBoiteValeur(false);
    // The answer where it was to be given: the beads set, or the value box
    // that was hidden because it tells the number the abacus shows.
    const exercises::TypeExercice& type = partie_.typeExercice();
    if (type.source == SourceReponse::Boulier)
        afficherNombre(partie_.etat().nombreCible);
    if (type.valeurCachee)
        ui().Label2->show();
    ui().Button2->hide();
    ui().BitBtn5->show();
}

void TForm1::BitBtn5Click() {
    ui().BitBtn5->hide();
    if (partie_.passerQuestion()) {
        lescore(partie_.etat().points);
        finirSerie();
    } else {
        proposer1();
    }
}

void TForm1::Button3Click() {
    partie_.fermerApprentissage();
    ui().Entree->show();
    fermerPortail();
}

void TForm1::BitBtn6Click() {
    partie_.ouvrirApprentissage();
    ecrire(ui().Label2, QStringLiteral("0"));
    centrer(ui().Label2, ui().Shape2->x(), ui().Shape2->width());
    ui().Button3->show();
    ui().Image2->hide();
    creerLeBoulier();
    ui().Label2->show();
    ui().Label6->hide();
    ui().CommenceImg->hide();
    ui().Entree->hide();
    effacerRetours();
    setWindowTitle(QStringLiteral("Tarvelo"));
    ui().Edit1->hide();
    montrerIndicationSaisie();
    nommerValeurs();
}

void TForm1::Image3Click() {
    if (!partie_.peutEcouterConsigne())
        return;
    const QString& consigne = partie_.typeExercice().sonConsigne;
    // A click while the instruction is heard lets it go on rather than start it again.
    if (!consigne.isEmpty() && !services().sounds.isPlaying(consigne))
        jouerSon(consigne);
}

void TForm1::Image3MouseEnter() {
    setPicture(ui().Image3, res::megaphoneSurvole);
}

void TForm1::Image3MouseLeave() {
    setPicture(ui().Image3, res::megaphone);
}

void TForm1::jouerSon(const QString& nom) {
    if (etatVue_.sonsActifs)
        services().sounds.play(nom);
}

void TForm1::MenuSonsClick() {
    etatVue_.sonsActifs = MenuSons->isChecked();
    reglages::ouvrir()->setValue(settings::cleSons, etatVue_.sonsActifs);
    if (!etatVue_.sonsActifs)
        services().sounds.stop();
    montrerSons();
}

void TForm1::montrerErreurs(const QString& saisie) {
    const Marques aMarquer = partie_.typeExercice().marques;
    if (aMarquer == Marques::Chiffres) {
        etatVue_.chiffresMarques = partie_.chiffresFaux(saisie);
        colorerCaracteres(ui().Edit1, etatVue_.chiffresMarques);
        return;
    }
    if (aMarquer != Marques::Tiges)
        return;
    const std::array<Tige, 3> tiges{Tige::Centaines, Tige::Dizaines, Tige::Unites};
    const std::array<bool, 3> fausses = partie_.tigesFausses();
    MarquesTiges*& marques = etatVue_.marquesTiges;
    if (!marques) {
        marques = new MarquesTiges(ui().Panel2);
        marques->setGeometry(ui().Image1->geometry());
        // Over the frame picture, under the labels and the beads.
        marques->stackUnder(ui().Shape2);
    }
    std::vector<int> centres;
    for (int k = 0; k < 3; ++k)
        if (fausses[k])
            centres.push_back(abacus::decalageGauche(tiges[k]) + abacus::largeurBoule / 2);
    marques->marquer(centres);
}

void TForm1::effacerRetours() {
    etatVue_.saisieARemplacer = false;
    colorerBoiteValeur(false);
    couleurFond(ui().Edit1, blanc);
    etatVue_.chiffresMarques.clear();
    colorerCaracteres(ui().Edit1, {});
    if (etatVue_.marquesTiges)
        etatVue_.marquesTiges->marquer({});
}

void TForm1::colorerBoiteValeur(bool erreur) {
    const QColor c = erreur ? orange : fondBoiteValeur;
    ui().Shape2->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;")
                                   .arg(c.name(QColor::HexRgb).toUpper()));
}

// ---- Score, gauge and timers ----

void TForm1::reinitialiser() {
    partie_.reinitialiser();
    gaugeProgress(0);
    lescore(0);
}

void TForm1::gaugeProgress(int nbTics) {
    ui().gauge->dessinerProgression(nbTics, partie_.etat().couleurJauge);
}

void TForm1::lescore(int score) {
    gaugeProgress(partie_.progression());
    ui().gauge->dessinerScore(score);
}

void TForm1::Timer1Timer() {
    partie_.avancerTirage();
}

void TForm1::Timer2Timer() {
    const bool fin = partie_.tic();
    const game::EtatPartie& e = partie_.etat();
    gaugeProgress(partie_.progression());
    lescore(e.points);
    if (fin)
        finirSerie();
}

void TForm1::finirSerie() {
    Timer2->stop();
    const int points = partie_.etat().points;
    const QString message = pourEleve(exercises::messageFinSerie(
        partie_.serie().niveauJoue(), points, partie_.seuil(), partie_.sansChrono()));
    ui().Fini->show();
    ui().Image2->hide();
    conclureSerie();
    // The result in front of the end panel: a jingle for a level passed, else the voice.
    jouerSon(exercises::seriePassee(points, seuilPourPasser()) ? res::sonBravo : res::sonEncore);
    ecranFin_->afficher(message, points, seuilPourPasser());
    annonce_->dire(QString(message).replace(QLatin1Char('\n'), QLatin1Char(' ')));
}

// The pass mark is read here only.
int TForm1::seuilPourPasser() const {
    return partie_.seuil();
}

// ---- Level commands ----

// The save and the new level are decided together: a failed save changes no level.
void TForm1::changerDeNiveau(players::Chemin commande) {
    if (!partie_.peutChangerNiveau(commande) || !niveauPermis())
        return;
    enregistrer(commande, [this] {
        jouer();
        titreJoueur();
    });
}

void TForm1::MenuItem5Click() {
    changerDeNiveau(players::Chemin::NiveauPrecedent);
}

void TForm1::MenuItem9Click() {
    changerDeNiveau(players::Chemin::NiveauSuivant);
}
