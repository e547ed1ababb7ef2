#include "window/tform1.h"

#include "players/dossierclasse.h"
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
    : QMainWindow(parent), lignesFiche(new players::LignesFiche(this)),
      nomsEleves(new QStringListModel(this)), lignesJoueur_(lignesFiche->lignes()),
      ui_(std::make_unique<Ui::TForm1>()), services_(services), resources_(resources),
      erreurs_(services.dialogs, services.lifecycle), partie_(services.random, services.clock) {
    erreurs_.setParent(this);
    // Before any widget exists: Qt keeps the first interface made for a widget.
    accessibilite::installer();
    ui_->setupUi(this);
    // Rows of one height: neither a long history nor a large class is laid
    // out line by line.
    ui_->ListBox1->setUniformItemSizes(true);
    // The record as a child reads it: level, series, stars; in large type.
    ui_->ListBox1->setModel(new ProgresEleve(lignesFiche, this));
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
}

void TForm1::montrerIndicationSaisie() {
    const game::EtatPartie& e = partie_.etat();
    indicationSaisie_->setVisible(partie_.typeExercice().saisieVisible && !e.modeApprentissage &&
                                  !ui_->Edit1->isHidden());
}

void TForm1::montrerSons() {
    sonCoupe_->setVisible(!etatVue_.sonsActifs);
}

namespace {

const char* const politiqueNaturelle = "politiqueFocusNaturelle";
// The ring's first bead on the abacus: the units rod's upper bead by the beam,
// the rod of the first numbers asked.
const QString bouleDepart = QStringLiteral("unite7");

bool estBoule(const QWidget* w) {
    return w->property(accessibilite::proprieteTige).isValid();
}

bool peutPrendreFocus(const QWidget* w) {
    return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

// The bead nearest to `depart` in the direction of Left or Right: on the
// nearest rod on that side, the bead at the nearest height.
PictureButton* voisine(const PictureButton* depart, const QList<PictureButton*>& beads, int key) {
    const QPoint c = depart->geometry().center();
    PictureButton* meilleure = nullptr;
    long meilleur = 0;
    for (PictureButton* b : beads) {
        if (b == depart)
            continue;
        const QPoint d = b->geometry().center() - c;
        long cout = -1;
        switch (key) {
        case Qt::Key_Left:
            if (d.x() <= -10)
                cout = long(-d.x()) * 10000 + std::abs(d.y());
            break;
        case Qt::Key_Right:
            if (d.x() >= 10)
                cout = long(d.x()) * 10000 + std::abs(d.y());
            break;
        default:
            break;
        }
        if (cout >= 0 && (!meilleure || cout < meilleur)) {
            meilleure = b;
            meilleur = cout;
        }
    }
    return meilleure;
}

// The bead that Up (vers le haut) or Down moves on a rod, one bead at a time,
// or 0: Up raises the top lower bead still at rest (one more), and once all
// five count, brings an upper bead back up (five less); Down brings the upper
// bead by the beam down (five more), and once it counts, lowers the bottom
// lower bead that counts (one less). 7 is Down, Up, Up.
int bouleAPousser(const abacus::Tringle& tringle, bool versLeHaut) {
    using abacus::Etat;
    if (versLeHaut) {
        for (int i = 1; i <= 5; ++i)
            if (tringle.etat(i) == Etat::bb)
                return i;
        for (int i = 6; i <= 7; ++i)
            if (tringle.etat(i) == Etat::hb)
                return i;
        return 0;
    }
    if (tringle.etat(7) == Etat::hh)
        return 7;
    for (int i = 5; i >= 1; --i)
        if (tringle.etat(i) == Etat::bh)
            return i;
    return 0;
}

} // namespace

void TForm1::preparerClavier() {
    Ui::TForm1& u = *ui_;
    // The loudspeaker comes after the validation picture: the beads, made
    // after every other widget, would otherwise close the tab chain before it.
    // (Set while both take the focus: Qt ignores the order of a widget that does not.)
    QWidget::setTabOrder(u.Image2, u.Image3);
    // Enter acts on a button as Space does; the buttons' showing and hiding
    // move the focus (eventFilter).
    auto* entree = new EntreeCommeEspace(this);
    for (QPushButton* b : u.centralwidget->findChildren<QPushButton*>()) {
        entree->surveiller(b);
        b->installEventFilter(this);
    }
    // The screens in front decide what behind them may take the focus.
    for (QWidget* w : {static_cast<QWidget*>(u.Entree), static_cast<QWidget*>(u.Fini),
                       static_cast<QWidget*>(u.CommenceImg), static_cast<QWidget*>(u.Image2),
                       static_cast<QWidget*>(u.BitBtn5), static_cast<QWidget*>(u.Button2),
                       static_cast<QWidget*>(u.Button3), static_cast<QWidget*>(u.Edit1),
                       static_cast<QWidget*>(ecranConsigne_), static_cast<QWidget*>(ecranFin_)})
        w->installEventFilter(this);
    u.Panel2->installEventFilter(this);
    actualiserFocus();
    // The focus shows on every control, not only on the pictures and beads.
    anneauFocus_ = new AnneauFocus(u.centralwidget);
}

bool TForm1::estCouvert(const QWidget* w) const {
    const Ui::TForm1& u = *ui_;
    // The big screens cover the whole play area.
    for (const QWidget* ecran :
         {static_cast<const QWidget*>(ecranConsigne_), static_cast<const QWidget*>(ecranFin_)})
        if (ecran && !ecran->isHidden() && w != ecran && !ecran->isAncestorOf(w))
            return true;
    if (!u.Entree->isHidden() && w != u.Entree && !u.Entree->isAncestorOf(w))
        return true;
    if (!u.Fini->isHidden() && w != u.Fini && !u.Fini->isAncestorOf(w)) {
        const QRect r(w->mapTo(u.centralwidget, QPoint(0, 0)), w->size());
        return u.Fini->geometry().contains(r.center());
    }
    return false;
}

void TForm1::actualiserFocus() {
    for (QWidget* w : ui_->centralwidget->findChildren<QWidget*>()) {
        // A widget that hands its focus to another would pass its policy on too.
        if (w->focusProxy())
            continue;
        QVariant naturelle = w->property(politiqueNaturelle);
        if (!naturelle.isValid()) {
            naturelle = int(w->focusPolicy());
            w->setProperty(politiqueNaturelle, naturelle);
        }
        w->setFocusPolicy(estCouvert(w) ? Qt::NoFocus : Qt::FocusPolicy(naturelle.toInt()));
    }
}

void TForm1::choisirFocus() {
    Ui::TForm1& u = *ui_;
    QWidget* actuel = u.centralwidget->focusWidget();
    if (peutPrendreFocus(actuel))
        return;
    QList<QWidget*> ordre = {u.ComboBox1, u.BitBtn2, u.CommenceImg, u.BitBtn5, u.Edit1};
    if (QWidget* b = trouver(bouleFocus_.isEmpty() ? bouleDepart : bouleFocus_))
        ordre << b;
    ordre << u.Image2 << u.Button3 << u.BitBtn6;
    for (QWidget* w : ordre)
        if (peutPrendreFocus(w)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
}

void TForm1::avantReconstruction() {
    QWidget* actuel = ui_->centralwidget->focusWidget();
    if (actuel && estBoule(actuel)) {
        bouleFocus_ = actuel->objectName();
        actuel->clearFocus();
    }
}

void TForm1::apresReconstruction() {
    // A new question takes the focus back to the abacus, unless the pupil is
    // typing. The ring shows only for a keyboard player (PictureButton).
    QWidget* actuel = ui_->centralwidget->focusWidget();
    if (qobject_cast<QLineEdit*>(actuel) && peutPrendreFocus(actuel))
        return;
    const QString nom = bouleFocus_.isEmpty() ? bouleDepart : bouleFocus_;
    if (auto* b = trouverComme<PictureButton>(nom); peutPrendreFocus(b))
        b->setFocus(Qt::OtherFocusReason);
}

bool TForm1::toucheBoule(PictureButton* bead, QKeyEvent* key) {
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // One bead of the rod moves, and the ring goes with it.
        const QVariant rang = bead->property(accessibilite::proprieteTige);
        if (!rang.isValid() || !partie_.typeExercice().boulesMobiles())
            return true;
        const auto tige = static_cast<abacus::Tige>(rang.toInt());
        const int numero = bouleAPousser(partie_.boulier().tringle(tige), key->key() == Qt::Key_Up);
        if (numero == 0)
            return true;
        auto* cible = trouverComme<PictureButton>(QString::fromLatin1(abacus::prefixe(tige)) +
                                                  QString::number(numero));
        clicDynImage(cible);
        cible->setFocus(Qt::TabFocusReason);
        bouleFocus_ = cible->objectName();
        return true;
    }
    case Qt::Key_Left:
    case Qt::Key_Right: {
        QList<PictureButton*> beads;
        for (PictureButton* b : ui_->Panel2->findChildren<PictureButton*>())
            if (estBoule(b) && peutPrendreFocus(b))
                beads << b;
        if (PictureButton* cible = voisine(bead, beads, key->key())) {
            cible->setFocus(Qt::TabFocusReason);
            bouleFocus_ = cible->objectName();
        }
        return true;
    }
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        // The abacus is one stop of the tab chain: Tab leaves it, for the
        // validation picture when it is there.
        const bool avant = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
        if (avant && peutPrendreFocus(ui_->Image2)) {
            ui_->Image2->setFocus(Qt::TabFocusReason);
            return true;
        }
        QWidget* w = bead;
        for (int pas = 0; pas < 500; ++pas) {
            w = avant ? w->nextInFocusChain() : w->previousInFocusChain();
            if (w == bead)
                break;
            if (!estBoule(w) && peutPrendreFocus(w) && (w->focusPolicy() & Qt::TabFocus)) {
                w->setFocus(avant ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                return true;
            }
        }
        return true;
    }
    default:
        return false;
    }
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

TForm1::~TForm1() = default;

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
    relier(Timer3, &QTimer::timeout, &TForm1::Timer3Timer);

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

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    Ui::TForm1& u = *ui_;
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
        // The welcome screen comes in front of everything: the big screens go.
        if (watched == u.Entree && event->type() == QEvent::Show) {
            ecranConsigne_->hide();
            ecranFin_->hide();
        }
        if (watched == u.Entree || watched == u.Fini || watched == ecranConsigne_ ||
            watched == ecranFin_)
            actualiserFocus();
        // A screen that comes to the front takes the focus.
        if (event->type() == QEvent::Show && (watched == u.Entree || watched == u.Fini)) {
            QWidget* premier = watched == u.Entree ? static_cast<QWidget*>(u.ComboBox1)
                                                   : static_cast<QWidget*>(u.BitBtn2);
            QTimer::singleShot(0, this, [this, premier] {
                if (premier->isVisible() && !estCouvert(premier))
                    premier->setFocus(Qt::OtherFocusReason);
            });
        }
        if (watched != u.Panel2 && watched != menuBar())
            QTimer::singleShot(0, this, [this] { choisirFocus(); });
        break;
    case QEvent::ChildPolished:
        if (watched == u.Panel2) {
            auto* child = static_cast<QChildEvent*>(event)->child();
            if (auto* bead = qobject_cast<PictureButton*>(child); bead && estBoule(bead)) {
                connect(bead, &PictureButton::toucheAppuyee, this,
                        [this, bead](QKeyEvent* key) { key->setAccepted(toucheBoule(bead, key)); });
                bead->installEventFilter(this);
                bead->setProperty(politiqueNaturelle, int(bead->focusPolicy()));
                if (estCouvert(bead))
                    bead->setFocusPolicy(Qt::NoFocus);
            }
        }
        break;
    case QEvent::Resize:
        if (watched == menuBar())
            placerVue();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::closeEvent(QCloseEvent* event) {
    // A close whose save failed leaves the window open: the pupil's result is
    // not lost, and the next way out tries again.
    if (proteger([this] { FormClose(); }))
        event->accept();
    else
        event->ignore();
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
    if (const QString probleme = problemeDossierEleves(); !probleme.isEmpty())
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
                  QStringLiteral("\nDossier des élèves : ") + cheminDossierEleves());
}
