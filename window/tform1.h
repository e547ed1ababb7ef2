// The game's one window: its widgets come from the layout tform1.ui; the
// session (game::Seance) holds the game and the pupil's files and decides;
// the window asks it and draws. The handlers stay thin: they read the widgets,
// call the session or the game and show the result. They are spread over this
// folder by subsystem: tform1_abacus.cpp, tform1_exercises.cpp,
// tform1_players.cpp, tform1_clavier.cpp (keyboard and focus), tform1_bilan.cpp,
// tform1_classe.cpp; tform1.cpp holds start-up, menus, finding widgets by name
// and the error box. Only what main and the tests' driver need is public.
#pragma once

#include "game/seance.h"
#include "players/depotclasse.h"
#include "services/services.h"
#include "window/errorbox.h"
#include "window/parametresclasse.h"
#include "window/portailadulte.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <optional>
#include <stdexcept>

namespace Ui {
class TForm1;
}
namespace accessibilite {
class Annonce;
}
class EcranConsigne;
class EcranFin;
class GardeEcran;
class MarquesTiges;
class PictureButton;
class QAction;
class QLabel;
class ModeleListeEleves;
class QMenu;
class QStringListModel;
class QTimer;
class ResourceTable;
class VueEchelle;

// A widget found by name is not of the kind its caller expects.
class WidgetKindError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the window itself keeps: the beads built, the sounds on or off, and
// the marks of the last wrong answer.
struct EtatVue {
    int nbBoules = 0; // 0 until the beads are first built, 7 afterwards
    bool sonsActifs = true;
    MarquesTiges* marquesTiges = nullptr; // halos on the wrong rods, made when first needed
    QList<bool> chiffresMarques;          // the characters of Edit1 shown as wrong
    bool saisieARemplacer = false;        // Edit1 holds a wrong answer: the next digit replaces it
};

// The game as the window shows it, for tests and the driver: the model's
// state and the window's own.
struct EtatJeu : game::EtatPartie, EtatVue {};

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    TForm1(Services services, const ResourceTable& resources, QWidget* parent = nullptr);
    ~TForm1() override;

    // The widgets of the layout, by their layout names.
    Ui::TForm1& ui() { return *ui_; }
    // The game as it stands, read only.
    const game::Partie& partie() const { return partie_; }
    // The series played or last played, and its line waiting to be written.
    const players::Serie& serie() const { return partie_.serie(); }
    // A copy of the game's state and the window's, for tests and the driver.
    EtatJeu etat() const { return {partie_.etat(), etatVue_}; }
    // The chosen pupil's record lines, line 1 first, and the model that holds
    // them; ListBox1 shows them in a child's terms (window/progreseleve.h).
    const QStringList& lignesJoueur() const { return seance_->lignes()->lignes(); }
    players::LignesFiche* modeleFiche() const { return seance_->lignes(); }
    // The timers, read only: the handlers start and stop them.
    const QTimer& minuterieTirage() const { return *Timer1; }
    const QTimer& minuterieSerie() const { return *Timer2; }
    const QTimer& minuterieHorloge() const { return *Timer3; }
    // "Différencier" > "Sons": every sound on or off, kept between runs.
    QAction* MenuSons = nullptr;
    const ResourceTable& resources() const { return resources_; }

    // The play area at design size shown scaled to the window (app/vueechelle.h).
    VueEchelle* vue() const { return vue_; }
    // The big screens over the play area: the level's instruction, the series' result.
    EcranConsigne* ecranConsigne() const { return ecranConsigne_; }
    EcranFin* ecranFin() const { return ecranFin_; }
    // What a screen reader is told at once: an answer judged, the next question, a result.
    accessibilite::Annonce* annonce() const { return annonce_; }
    // The moments the end panel and "Commencer" wait once they come to the front.
    GardeEcran& gardeFin() const { return *gardeFin_; }
    GardeEcran& gardeCommencer() const { return *gardeCommencer_; }
    // The adult gate and "Paramètres de la classe" while it is open; the
    // tests' driver calls the gate's timer handler itself.
    const PortailAdulte& portail() const { return portail_; }
    PortailAdulte& portail() { return portail_; }
    ParametresClasse* parametresClasse() const { return parametresClasse_; }
    // The play area's design size, below the menu bar, and that bar's height.
    static QSize tailleDessin() { return QSize(899, 664); }
    // The menu bar's height at design size, for the scale of the menus.
    static constexpr int hauteurMenuDessin = 25;
    int hauteurMenu() const;
    // The game's own moves of the window (to the top of the screen) keep its
    // frame and its menu on the screen; they hide QWidget::move on purpose.
    void move(int x, int y);
    void move(const QPoint& p) { move(p.x(), p.y()); }

    // A widget owned by the window, by name, ignoring letter case; nullptr if none.
    QWidget* trouver(const QString& nom) const;
    // The same, converted to the kind expected; another kind raises WidgetKindError.
    template <class T> T* trouverComme(const QString& nom) const;

    // Runs `handler` as an event handler: an error ends it and shows the error box.
    // Returns false when it failed.
    bool proteger(const std::function<void()>& handler) { return erreurs_.run(handler); }

    // ---- For the tests' driver and the benchmarks: the steps a timer or a
    // picture takes, run without waiting for them ----
    void Timer2Timer();
    void CommenceImgClick();
    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void Image2Click();
    // "Jouer": once the last series' save is over, for the level it decides.
    void jouer();
    void reinitialiser();
    void proposer1();
    void verifier();
    void lescore(int score);
    void creerLeBoulier();
    void clicDynImage(PictureButton* bead);
    void montrerBoules(abacus::Tige tige, int chiffre);
    void afficherNombre(int nombre);
    int valeurBoulier() const;

protected:
    // Focus and layout: the screens shown and hidden, the beads as they come,
    // the menu bar's size.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // ---- Start-up, window and menus (tform1.cpp) ----
    void FormCreate();
    void FormClick();
    void EntreeClick();
    void MenuItem1Click();
    void MenuItem2Click();
    void MenuBilanClick();
    // "Information" > "Données des élèves…" (tform1_donnees.cpp).
    void MenuDonneesClick();
    void FormClose();
    void basculerPleinEcran();

    // ---- Abacus (tform1_abacus.cpp) ----
    void creerboules(abacus::Tige tige, int gauche);
    void deplacerBoules(abacus::Tige tige);
    int compterBoules(abacus::Tige tige) const;
    void CompteursI();
    void MenuItem10Click();
    void Button1Click();

    // ---- Exercises (tform1_exercises.cpp) ----
    void jouerMaintenant();
    void leniveau();
    // Once the level's instruction is closed: the keyboard's focus on the start picture.
    void apresConsigne();
    void CommenceImgMouseDown();
    void CommenceImgMouseUp();
    void Image2MouseDown();
    void Image2MouseUp();
    // Returns true when the key is discarded before it reaches the field.
    bool Edit1KeyPress(QKeyEvent* key);
    void Edit1DblClick();
    void Edit1Change();
    void Button2Click();
    void Button3Click();
    void Image3Click();
    void Image3MouseEnter();
    void Image3MouseLeave();
    void jouerSon(const QString& nom);
    void MenuSonsClick();
    // Where a wrong answer is wrong: the rods at placing levels, the digits at writing levels.
    void montrerErreurs(const QString& saisie);
    // The colours and marks of the last wrong answer go.
    void effacerRetours();
    // The value box behind Label2 in its own colour or in the wrong answer's orange.
    void colorerBoiteValeur(bool erreur);
    void gaugeProgress(int nbTics);
    void Timer1Timer();
    // The series is over: the end box, the end panel and its line saved.
    void finirSerie();
    void MenuItem5Click();
    void MenuItem9Click();
    // The points that pass a level, as the end screen shows them.
    int seuilPourPasser() const;
    // "Niveau précédent" or "Niveau suivant": the series' line saved, the new level prepared.
    void changerDeNiveau(players::Chemin commande);

    // ---- Several classes (tform1_classes.cpp) ----
    // "Fichier" > "Changer de classe": the class folders played in lately and
    // "Autre dossier…", behind the adult gate.
    void ajouterMenuClasses();
    void remplirMenuClasses(QMenu* menu);
    void choisirAutreClasse();
    // The series left as "Quitter" leaves it, then the game started again in
    // `dossier` as "--dossier" starts it; the folder is remembered.
    void changerDeClasse(const QString& dossier, bool demander = true);

    // ---- The teacher's side (tform1_classe.cpp) ----
    // "Différencier" > "Paramètres de la classe…": the class's settings behind the adult gate.
    void MenuItem8Click();
    // Over `dessus` (the class summary) when given, on `eleve`'s row when named.
    void ouvrirParametresClasse(QWidget* dessus = nullptr, const QString& eleve = QString());
    // The adult gate, asked unless open; true when open.
    bool demanderAdulte();
    // A pupil's record or settings were changed in "Paramètres de la classe".
    void eleveModifie(const QString& nom);
    // Pupils were renamed, archived, restored or registered in "Paramètres de
    // la classe": the roster is refilled at once on the welcome screen, at
    // the next return to it otherwise.
    void classeChangee();
    // The level commands: the pupil's own unless reserved for the teacher,
    // who answers the gate each time.
    bool niveauPermis();
    // "Compteurs d'ordre" give the answer away: during a series, only behind the gate.
    bool compteursPermis();
    // The window is back at the welcome screen.
    void fermerPortail();

    // ---- Players (tform1_players.cpp) ----
    void Toutdebut();
    void ComboBox1Change();
    void chargeinfos();
    void titreJoueur(); // the caption naming the pupil and the level
    // The welcome screen's pass mark, the pupil's own.
    void montrerSeuil();
    // A text the pupil reads, in capitals for a pupil who reads capitals only.
    QString pourEleve(const QString& texte) const;
    void Edit2DblClick();
    void Edit2Change();
    void Button5Click();
    // Has what the series decides for this way of leaving it written in the
    // record of the pupil who played it; `ensuite` runs once it is written,
    // and a failure goes to the error box instead.
    void enregistrer(players::Chemin chemin, std::function<void()> ensuite = {});
    // What a save changed in the welcome screen, or why it failed.
    void montrerSauvegarde(const game::FinSauvegarde& fin);
    void conclureSerie(players::Chemin chemin = players::Chemin::FinDuTemps,
                       std::function<void()> ensuite = {});
    void MenuItem4Click();
    void MenuItem6Click();
    void BitBtn2Click();
    void BitBtn4Click();
    // The roster read again; the chosen pupil followed to her new name, or
    // no longer chosen once archived.
    void rafraichirListe();
    void afficherRoster(const game::Roster& roster);
    // The chosen pupil followed to her new name: the roster's text and her level.
    void montrerJoueurSuivi();
    // Nobody chosen, as at start-up.
    void montrerPersonne();
    void montrerNiveau();
    // Under the registration field: why the name typed was not registered.
    void direMessageNom(const QString& texte);
    // Why "Jouer" starts nothing for this name, and how to register.
    void direNomInconnu(const QString& nom);
    void preparerListeEleves();

    // ---- The screen reader (tform1_lecteur.cpp) ----
    void preparerLecteur();
    // The number asked, the abacus's value and its beads in the names of
    // their widgets, told to the reader when they change.
    void nommerValeurs();
    // The question asked now, in words, told at once.
    void direQuestion();

    // ---- Display and keyboard (tform1.cpp, tform1_clavier.cpp) ----
    void montrerIndicationSaisie();
    void montrerSons();
    void relierEvenements();
    void preparerAffichage();
    void preparerClavier();
    void placerVue();
    // Around a rebuild of the beads: the bead that had the keyboard focus
    // hands it to the new bead of the same name.
    void avantReconstruction();
    void apresReconstruction();
    // Keyboard: a bead's arrow keys, what the covered screens may focus.
    bool toucheBoule(PictureButton* bead, QKeyEvent* key);
    void actualiserFocus();
    void choisirFocus();
    bool estCouvert(const QWidget* w) const;
    // The end panel in front with none of its buttons chosen yet: the play
    // area keeps the focus (true); Tab, an arrow or the mouse chooses one.
    bool finSansChoix();
    bool toucheFin(QKeyEvent* key);
    void setPicture(PictureButton* image, const QString& resourceName);
    template <class Sender, class Signal>
    void relier(Sender* sender, Signal signal, void (TForm1::*handler)());
    Services& services() { return services_; }

    QTimer* Timer1 = nullptr; // moves the draw on, whatever the pupil does
    QTimer* Timer2 = nullptr; // the series' ticks
    QTimer* Timer3 = nullptr; // kept for the layout's timer; it has no handler
    // The class folder, and the flow of the session over it, which holds the
    // game and the chosen pupil's record lines that ListBox1 shows.
    players::DepotDisque depot_;
    game::Seance* const seance_;
    game::Partie& partie_;
    // The roster's names, the drop-down list's model: one string per pupil
    // rather than the item per entry that a combo box keeps of its own.
    ModeleListeEleves* const nomsEleves;
    QLabel* messageNom_ = nullptr;
    // Above the answer field at writing levels: which box takes the answer.
    QLabel* indicationSaisie_ = nullptr;
    // On the loudspeaker while every sound is off.
    QWidget* sonCoupe_ = nullptr;
    // Around the widget that has the keyboard focus.
    class AnneauFocus* anneauFocus_ = nullptr;

    std::unique_ptr<Ui::TForm1> ui_;
    VueEchelle* vue_ = nullptr;
    EcranConsigne* ecranConsigne_ = nullptr;
    EcranFin* ecranFin_ = nullptr;
    accessibilite::Annonce* annonce_ = nullptr;
    GardeEcran* gardeFin_ = nullptr;
    GardeEcran* gardeCommencer_ = nullptr;
    QString bouleFocus_; // the bead that had the focus before a rebuild
    Services services_;
    const ResourceTable& resources_;
    ErrorReporter erreurs_;
    EtatVue etatVue_;
    PortailAdulte portail_{services_.dialogs, services_.clock, services_.random};
    bool boutonFinChoisi_ = false;     // Tab, an arrow or the mouse chose a button of the end panel
    bool sortieEcrite_ = false;        // the close's save is over: the window may close
    bool fermerApresEcriture_ = false; // a close waits for its save
    QPointer<ParametresClasse> parametresClasse_;
    // ListBox1's rows: the record in a child's terms, stars at her own pass mark.
    class ProgresEleve* progres_ = nullptr;
};

template <class T> T* TForm1::trouverComme(const QString& nom) const {
    QWidget* w = trouver(nom);
    if (!w)
        return nullptr;
    T* t = qobject_cast<T*>(w);
    if (!t)
        throw WidgetKindError("Le composant « " + nom.toStdString() +
                              " » n'est pas du type attendu (" + T::staticMetaObject.className() +
                              ")");
    return t;
}
