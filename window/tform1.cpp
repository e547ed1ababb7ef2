#include "window/tform1.h"

#include "services/resourcenames.h"
#include "services/settings.h"
#include "ui_tform1.h"
#include "window/accessibilite.h"
#include "window/anneaufocus.h"
#include "window/champsaisie.h"
#include "window/ecranconsigne.h"
#include "window/ecranfin.h"
#include "window/entreecommeespace.h"
#include "window/etiquettes.h"
#include "window/fenetre.h"
#include "window/fond.h"
#include "window/imageseleves.h"
#include "window/imagesnettes.h"
#include "window/panel.h"
#include "window/picturebutton.h"
#include "window/progreseleve.h"
#include "window/reglages.h"
#include "window/resourcetable.h"
#include "window/soncoupe.h"
#include "window/tailles.h"
#include "window/vueechelle.h"

#include <QAccessible>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStringListModel>
#include <QTimer>

TForm1::TForm1(Services services, const ResourceTable& resources, QWidget* parent)
    : QMainWindow(parent),
      seance_(new game::Seance(depot_, services.disk, services.random, services.clock, this)),
      partie_(seance_->partie()), nomsEleves(new ModeleListeEleves(this)),
      ui_(std::make_unique<Ui::TForm1>()), services_(services), resources_(resources),
      erreurs_(services.dialogs, services.lifecycle) {
    erreurs_.setParent(this);
    connect(seance_, &game::Seance::probleme, this,
            [this](const QString& texte) { services_.dialogs.message(this, texte); });
    // Before any widget exists: Qt keeps the first interface made for a widget.
    accessibilite::installer();
    ui_->setupUi(this);
    // Rows of one height: neither a long history nor a large class is laid
    // out line by line.
    ui_->ListBox1->setUniformItemSizes(true);
    // The record as a child reads it: level, series, stars; in large type.
    ui_->ListBox1->setModel(progres_ = new ProgresEleve(seance_->lignes(), this));
    ui_->ListBox1->setIconSize(QSize(40, 40));
    ui_->ListBox1->setWordWrap(false);
    ui_->ListBox1->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    ui_->ListBox1->setStyleSheet(QStringLiteral(
        "QListView#ListBox1 { background-color: #D0FFCF; font: bold 30px \"Times New Roman\";"
        " color: #000060; }"
        " QListView#ListBox1::item { padding: 6px 2px; border-bottom: 1px solid #9FCF9E; }"
        " QListView#ListBox1 QScrollBar:vertical { width: 32px; }"));
    ui_->ComboBox1->setModel(nomsEleves);
    if (auto* liste = qobject_cast<QListView*>(ui_->ComboBox1->view()))
        liste->setUniformItemSizes(true);
    // The inner area is 899 x 664 below the menu bar, whose text is given its size first.
    tailles::agrandirMenus(menuBar(), 1.0);
    resize(tailleDessin() + QSize(0, menuBar()->sizeHint().height()));
    preparerAffichage();
    preparerListeEleves();
    ui_->Image4->setToolTip(settings::siteEditeur);
    // The rod counters in dark red on a white badge: red alone on the teal beam is hard to read.
    for (QLabel* compteur : {ui_->Label8, ui_->Label9, ui_->Label10})
        compteur->setStyleSheet(
            QStringLiteral("font: bold 19px Sans; color: #A00000; background-color: #FFFFFF;"
                           " border: 1px solid #7A1010; border-radius: 5px; padding: 0px 3px;"));
    // The registration field's prompt is only shown, never registered.
    ui_->Edit2->setPlaceholderText(ui_->Edit2->text());
    ui_->Edit2->clear();

    MenuSons = new QAction(QStringLiteral("Sons"), this);
    MenuSons->setObjectName(QStringLiteral("MenuSons"));
    MenuSons->setCheckable(true);
    etatVue_.sonsActifs = reglages::ouvrir()->value(settings::cleSons, true).toBool();
    MenuSons->setChecked(etatVue_.sonsActifs);
    montrerSons();
    ui_->MenuItem7->addAction(MenuSons);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(123);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(997);
    // A series lasts exactly 100 ticks of the level's interval.
    Timer2->setTimerType(Qt::PreciseTimer);
    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    Timer3->setInterval(1000);

    relierEvenements();
    preparerClavier();
    Timer3->start();
    proteger([this] { FormCreate(); });
    ui_->ComboBox1->setFocus(Qt::OtherFocusReason);
}

void TForm1::preparerAffichage() {
    Ui::TForm1& u = *ui_;
    u.centralwidget->resize(tailleDessin());
    vue_ = new VueEchelle(u.centralwidget, this);
    vue_->setObjectName(QStringLiteral("vueEchelle"));
    placerVue();
    menuBar()->installEventFilter(this);
    setMinimumSize(320, 240);

    // The welcome screen paints all of itself (its style sheet's colour):
    // said to Qt, what it covers is not painted beneath it.
    u.Entree->setAutoFillBackground(true);

    // The layout's pictures, loaded so that their sharper versions are found.
    // Those the welcome screen covers are decoded when first painted: the
    // abacus frame alone is a large share of start-up.
    u.Image1->setPixmapLater(
        [] { return imagesnettes::charger(QStringLiteral(":/layout/cadre.png")); });
    u.Image4->setPixmap(imagesnettes::charger(QStringLiteral(":/layout/logo.png")));
    u.Image6->setPixmap(imagesnettes::charger(QStringLiteral(":/layout/deuxpersonnes.png")));
    u.Image2->setPixmapLater([this] { return resources_.pixmap(res::validerRepos); });
    u.Image3->setPixmapLater([this] { return resources_.pixmap(res::megaphone); });
    // The buttons' glyphs are set here only (not in the layout): each version
    // is decoded when first drawn.
    const QIcon bouleporte = imagesnettes::icone(QStringLiteral(":/layout/bouleporte.png"));
    u.BitBtn1->setIcon(bouleporte);
    u.BitBtn2->setIcon(bouleporte);
    u.BitBtn3->setIcon(imagesnettes::icone(QStringLiteral(":/layout/deuxpersonnes.png")));
    u.BitBtn4->setIcon(imagesnettes::icone(QStringLiteral(":/layout/porte.png")));

    // Names for assistive technology; the beads and the gauge name themselves.
    const struct {
        QWidget* widget;
        const char* nom;
    } noms[] = {
        {u.Image1, "Boulier"},
        {u.Image2, "Valider la réponse"},
        {u.Image3, "Écouter la consigne"},
        {u.Image4, "Logo de l'éditeur"},
        {u.Image6, "Deux joueurs"},
        {u.CommenceImg, "Commencer"},
        {u.Edit1, "Ta réponse"},
        {u.Edit2, "Nom du nouveau joueur"},
        {u.ComboBox1, "Qui joue ?"},
        {u.ListBox1, "Tes résultats"},
        {u.ListBox2, "Liste cachée"},
        {u.Label2, "Nombre montré par le boulier"},
        {u.Label6, "Nombre à placer"},
        {u.TrackBar1, "Nombre de cases"},
    };
    for (const auto& n : noms)
        n.widget->setAccessibleName(QString::fromUtf8(n.nom));

    // Made here: the layout's bytes are embedded as they are. Dark red on the
    // welcome screen's blue, in the free space between "Inscrire" and the roster.
    messageNom_ = new QLabel(u.Entree);
    messageNom_->setObjectName(QStringLiteral("messageNom"));
    messageNom_->setGeometry(30, 210, 410, 118);
    messageNom_->setWordWrap(true);
    messageNom_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    messageNom_->setStyleSheet(QStringLiteral(
        "QLabel#messageNom { font: bold 24px \"Times New Roman\"; color: #8B0000; }"));
    // Qt shows with a widget only the children it had when first shown.
    messageNom_->show();

    // Between the value box and the answer field, pointing at the field.
    indicationSaisie_ = new QLabel(QStringLiteral("Écris ici \u2193"), u.Panel2);
    indicationSaisie_->setObjectName(QStringLiteral("indicationSaisie"));
    indicationSaisie_->setGeometry(u.Edit1->x() - 6, u.Shape2->geometry().bottom() + 8,
                                   u.Edit1->width() + 12, 44);
    indicationSaisie_->setAlignment(Qt::AlignCenter);
    indicationSaisie_->setStyleSheet(QStringLiteral(
        "QLabel#indicationSaisie { font: bold 28px \"Times New Roman\"; color: #000080; }"));
    indicationSaisie_->hide();

    // In the loudspeaker's top right corner.
    sonCoupe_ = new SonCoupe(u.centralwidget);
    sonCoupe_->setObjectName(QStringLiteral("sonCoupe"));
    sonCoupe_->setGeometry(u.Image3->geometry().right() - 36, u.Image3->y(), 38, 38);
    sonCoupe_->raise();
    sonCoupe_->hide();
    // In front of every screen of the play area when they are shown.
    ecranConsigne_ = new EcranConsigne(u.centralwidget, resources_.pixmap(res::boule));
    // The instruction read, "Commencer" is what comes next.
    connect(ecranConsigne_, &EcranGrand::continuer, this, [this] { apresConsigne(); });
    ecranFin_ = new EcranFin(u.centralwidget);
    preparerLecteur();
}

void TForm1::montrerIndicationSaisie() {
    const game::EtatPartie& e = partie_.etat();
    indicationSaisie_->setVisible(partie_.typeExercice().saisieVisible && !e.modeApprentissage &&
                                  !ui_->Edit1->isHidden());
}

void TForm1::montrerSons() {
    sonCoupe_->setVisible(!etatVue_.sonsActifs);
}

void TForm1::placerVue() {
    if (!vue_)
        return;
    const int haut = menuBar()->isVisible() ? menuBar()->geometry().bottom() + 1 : 0;
    vue_->setGeometry(0, haut, width(), std::max(0, height() - haut));
}

int TForm1::hauteurMenu() const {
    return menuBar()->isVisible() ? menuBar()->height() : menuBar()->sizeHint().height();
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The menus grow with the play area; their bar's new height places the view again.
    tailles::agrandirMenus(menuBar(),
                           tailles::echellePourFenetre(tailleDessin(), hauteurMenuDessin, size()));
    placerVue();
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    placerVue();
    vue_->setFocus(Qt::OtherFocusReason);
}

void TForm1::move(int x, int y) {
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QScreen* ecran = screen();
    QPoint p(x, y);
    if (ecran)
        p = fenetre::dansEcran(QRect(p, frameGeometry().size()), ecran->availableGeometry());
    QMainWindow::move(p);
}

void TForm1::basculerPleinEcran() {
    setWindowState(windowState() ^ Qt::WindowFullScreen);
}

TForm1::~TForm1() {
    // The answers and the series still on their way are written before the
    // class folder's access goes.
    services_.disk.finish();
}

template <class Sender, class Signal>
void TForm1::relier(Sender* sender, Signal signal, void (TForm1::*handler)()) {
    connect(sender, signal, this,
            [this, handler] { proteger([this, handler] { (this->*handler)(); }); });
}

void TForm1::relierEvenements() {
    Ui::TForm1& u = *ui_;
    relier(u.MenuItem5, &QAction::triggered, &TForm1::MenuItem5Click);
    relier(u.MenuItem9, &QAction::triggered, &TForm1::MenuItem9Click);
    relier(u.MenuItem6, &QAction::triggered, &TForm1::MenuItem6Click);
    relier(u.MenuItem4, &QAction::triggered, &TForm1::MenuItem4Click);
    relier(u.MenuItem10, &QAction::triggered, &TForm1::MenuItem10Click);
    relier(u.MenuItem8, &QAction::triggered, &TForm1::MenuItem8Click);
    relier(MenuSons, &QAction::triggered, &TForm1::MenuSonsClick);
    relier(u.MenuItem1, &QMenu::aboutToShow, &TForm1::MenuItem1Click);
    relier(u.MenuItem2, &QAction::triggered, &TForm1::MenuItem2Click);
    QAction* bilan = u.MenuItem1->addAction(QStringLiteral("Bilan de la classe…"));
    bilan->setObjectName(QStringLiteral("MenuBilan"));
    relier(bilan, &QAction::triggered, &TForm1::MenuBilanClick);
    QAction* donnees = u.MenuItem1->addAction(QStringLiteral("Données des élèves…"));
    donnees->setObjectName(QStringLiteral("MenuDonnees"));
    relier(donnees, &QAction::triggered, &TForm1::MenuDonneesClick);
    ajouterMenuClasses();

    relier(u.Image3, &PictureButton::clicked, &TForm1::Image3Click);
    relier(u.Image3, &PictureButton::entered, &TForm1::Image3MouseEnter);
    relier(u.Image3, &PictureButton::left, &TForm1::Image3MouseLeave);
    relier(u.CommenceImg, &PictureButton::pressed, &TForm1::CommenceImgMouseDown);
    relier(u.CommenceImg, &PictureButton::released, &TForm1::CommenceImgMouseUp);
    relier(u.CommenceImg, &PictureButton::clicked, &TForm1::CommenceImgClick);
    relier(u.Image2, &PictureButton::pressed, &TForm1::Image2MouseDown);
    relier(u.Image2, &PictureButton::released, &TForm1::Image2MouseUp);
    relier(u.Image2, &PictureButton::clicked, &TForm1::Image2Click);

    relier(u.Edit1, &QLineEdit::textChanged, &TForm1::Edit1Change);
    relier(u.ComboBox1, &QComboBox::currentTextChanged, &TForm1::ComboBox1Change);
    relier(u.Button1, &QPushButton::clicked, &TForm1::Button1Click);
    relier(u.Button2, &QPushButton::clicked, &TForm1::Button2Click);
    relier(u.Button3, &QPushButton::clicked, &TForm1::Button3Click);
    relier(u.Button5, &QPushButton::clicked, &TForm1::Button5Click);
    relier(u.Edit2, &QLineEdit::returnPressed, &TForm1::Button5Click);
    relier(u.Edit2, &QLineEdit::textChanged, &TForm1::Edit2Change);
    relier(u.BitBtn1, &QPushButton::clicked, &TForm1::BitBtn1Click);
    relier(u.BitBtn2, &QPushButton::clicked, &TForm1::BitBtn2Click);
    relier(u.BitBtn3, &QPushButton::clicked, &TForm1::BitBtn3Click);
    relier(u.BitBtn4, &QPushButton::clicked, &TForm1::BitBtn4Click);
    relier(u.BitBtn5, &QPushButton::clicked, &TForm1::BitBtn5Click);
    relier(u.BitBtn6, &QPushButton::clicked, &TForm1::BitBtn6Click);

    relier(Timer1, &QTimer::timeout, &TForm1::Timer1Timer);
    relier(Timer2, &QTimer::timeout, &TForm1::Timer2Timer);

    // Ctrl+Q quits through the menu's own save path.
    u.MenuItem4->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    auto* pleinEcran = new QAction(this);
    pleinEcran->setObjectName(QStringLiteral("pleinEcran"));
    pleinEcran->setShortcut(QKeySequence(Qt::Key_F11));
    pleinEcran->setShortcutContext(Qt::WindowShortcut);
    addAction(pleinEcran);
    connect(pleinEcran, &QAction::triggered, this, &TForm1::basculerPleinEcran);

    // A key the answer field refuses never reaches it.
    connect(u.Edit1, &ChampSaisie::toucheAppuyee, this, [this](QKeyEvent* key) {
        bool ecartee = false;
        proteger([&] { ecartee = Edit1KeyPress(key); });
        key->setAccepted(ecartee);
    });
    relier(u.Edit1, &ChampSaisie::doubleClicked, &TForm1::Edit1DblClick);
    relier(u.Edit2, &ChampSaisie::doubleClicked, &TForm1::Edit2DblClick);
    relier(u.Entree, &Panel::clicked, &TForm1::EntreeClick);
    relier(u.centralwidget, &Fond::clicked, &TForm1::FormClick);

    // Their showing and hiding move the focus (eventFilter).
    u.Edit1->installEventFilter(this);
    u.Edit2->installEventFilter(this);
    u.Entree->installEventFilter(this);
    u.centralwidget->installEventFilter(this);
}

void TForm1::closeEvent(QCloseEvent* event) {
    // The window closes once the series is written: a close whose save failed
    // leaves it open (the pupil's result is not lost, and the next way out
    // tries again); a save still on its way closes it when it is over.
    fermerApresEcriture_ = false;
    if (!sortieEcrite_)
        proteger([this] { FormClose(); });
    if (sortieEcrite_) {
        sortieEcrite_ = false;
        event->accept();
    } else {
        fermerApresEcriture_ = true;
        event->ignore();
    }
}

QWidget* TForm1::trouver(const QString& nom) const {
    const QList<QWidget*> all = findChildren<QWidget*>();
    for (QWidget* w : all)
        if (w->objectName().compare(nom, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

void TForm1::setPicture(PictureButton* image, const QString& resourceName) {
    image->setPixmap(resources_.pixmap(resourceName));
}

void TForm1::FormCreate() {
    ui_->CommenceImg->setPixmapLater([this] { return resources_.pixmap(res::commencerRepos); });
    Toutdebut();
    partie_.demarrer();
    montrerSeuil();
    // Said at once, rather than at the first registration that fails.
    if (const QString probleme = seance_->problemeDossier(); !probleme.isEmpty())
        services_.dialogs.message(this, probleme);
}

void TForm1::FormClick() {}

void TForm1::EntreeClick() {
    move(x(), 0);
}

void TForm1::MenuItem1Click() {}

void TForm1::MenuItem2Click() {
    services_.dialogs.message(
        this, QStringLiteral("Ce logiciel vous est proposé par ") + settings::auteurNom +
                  QLatin1Char('\n') + settings::auteurCourriel + QStringLiteral("\n\n") +
                  settings::nomApplication + QStringLiteral(", version ") + settings::version +
                  QStringLiteral("\nLicence : ") + settings::licence +
                  QStringLiteral("\nDossier des élèves : ") + seance_->emplacementDossier());
}
