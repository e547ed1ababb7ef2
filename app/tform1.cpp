/*
 * Builds the game's main window and routes its events to the handlers. The constructor lays out
 * the widgets, creates the timers, connects everything and only then runs FormCreate, which sets
 * the starting state. Signals arrive through relier, while key presses, double clicks and
 * background clicks arrive through eventFilter; both run the handler inside proteger. Closing
 * takes the same path, but there the answer of proteger decides whether the window goes. Dialogs,
 * clock and random numbers come from the services handed in, pictures from the resource table.
 */
#include "app/tform1.h"

#include "app/dossierclasse.h"
#include "app/picturebutton.h"
#include "app/resourcenames.h"
#include "app/resourcetable.h"
#include "app/settings.h"
#include "ui_tform1.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QTimer>

// lignesJoueur is initialised from lignesFiche->lignes(), so lignesFiche has to be built before
// it; members are built in the order of their declaration in the class, not in the order of this
// list.
TForm1::TForm1(Services services, const ResourceTable& resources, QWidget* parent)
    : QMainWindow(parent), lignesFiche(new players::LignesFiche(this)),
      lignesJoueur(lignesFiche->lignes()), ui_(std::make_unique<Ui::TForm1>()), services_(services),
      resources_(resources), erreurs_(services.dialogs, services.lifecycle) {
    erreurs_.setParent(this);
    ui_->setupUi(this);
    // Rows of one height: neither a long history nor a large class is laid
    // out line by line.
    ui_->ListBox1->setUniformItemSizes(true);
    ui_->ListBox1->setModel(lignesFiche);
    // QComboBox promises only an abstract item view; the cast skips the setting if the list is of
    // another kind.
    if (auto* liste = qobject_cast<QListView*>(ui_->ComboBox1->view()))
        liste->setUniformItemSizes(true);
    // The inner area is 899 x 664 below the menu bar.
    resize(899, 664 + menuBar()->sizeHint().height());
    ui_->Image4->setToolTip(settings::siteEditeur);

    // The timers must exist before relierEvenements, which connects their timeout signals.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(123);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    // At this interval 100 ticks take 99.7 s. Qt's default coarse timers may stray by 5%, about 50
    // ms on each tick, hence the precise type below.
    Timer2->setInterval(997);
    // A series lasts exactly 100 ticks of the level's interval.
    Timer2->setTimerType(Qt::PreciseTimer);
    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    Timer3->setInterval(1000);

    // Connected before FormCreate runs, so a field or list that FormCreate changes already reaches
    // its handler.
    relierEvenements();
    Timer3->start();
    proteger([this] { FormCreate(); });
}

// Defined here, where ui_tform1.h makes Ui::TForm1 a complete type: the unique_ptr needs that to
// delete it.
TForm1::~TForm1() = default;

// The lambda takes no argument, so whatever the signal carries (a text, a checked state) is
// dropped and the handler has to read the widget itself. With `this` as the context object, the
// connection ends with the window.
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
    // MenuItem1 is a menu, not an action: its handler runs just before the menu opens.
    relier(u.MenuItem1, &QMenu::aboutToShow, &TForm1::MenuItem1Click);
    relier(u.MenuItem2, &QAction::triggered, &TForm1::MenuItem2Click);

    relier(u.Image3, &PictureButton::clicked, &TForm1::Image3Click);
    relier(u.Image3, &PictureButton::entered, &TForm1::Image3MouseEnter);
    relier(u.Image3, &PictureButton::left, &TForm1::Image3MouseLeave);
    relier(u.CommenceImg, &PictureButton::pressed, &TForm1::CommenceImgMouseDown);
    relier(u.CommenceImg, &PictureButton::released, &TForm1::CommenceImgMouseUp);
    relier(u.CommenceImg, &PictureButton::clicked, &TForm1::CommenceImgClick);
    relier(u.Image2, &PictureButton::pressed, &TForm1::Image2MouseDown);
    relier(u.Image2, &PictureButton::released, &TForm1::Image2MouseUp);
    relier(u.Image2, &PictureButton::clicked, &TForm1::Image2Click);

    // textChanged and currentTextChanged also fire when code changes the text, not only when the
    // user types or picks: setting either widget from a handler runs these handlers too.
    relier(u.Edit1, &QLineEdit::textChanged, &TForm1::Edit1Change);
    relier(u.ComboBox1, &QComboBox::currentTextChanged, &TForm1::ComboBox1Change);
    relier(u.Button1, &QPushButton::clicked, &TForm1::Button1Click);
    relier(u.Button2, &QPushButton::clicked, &TForm1::Button2Click);
    relier(u.Button3, &QPushButton::clicked, &TForm1::Button3Click);
    relier(u.Button5, &QPushButton::clicked, &TForm1::Button5Click);
    relier(u.BitBtn1, &QPushButton::clicked, &TForm1::BitBtn1Click);
    relier(u.BitBtn2, &QPushButton::clicked, &TForm1::BitBtn2Click);
    relier(u.BitBtn3, &QPushButton::clicked, &TForm1::BitBtn3Click);
    relier(u.BitBtn4, &QPushButton::clicked, &TForm1::BitBtn4Click);
    relier(u.BitBtn5, &QPushButton::clicked, &TForm1::BitBtn5Click);
    relier(u.BitBtn6, &QPushButton::clicked, &TForm1::BitBtn6Click);

    relier(Timer1, &QTimer::timeout, &TForm1::Timer1Timer);
    relier(Timer2, &QTimer::timeout, &TForm1::Timer2Timer);
    relier(Timer3, &QTimer::timeout, &TForm1::Timer3Timer);

    // Events that Qt's widgets do not turn into signals.
    u.Edit1->installEventFilter(this);
    u.Edit2->installEventFilter(this);
    u.Entree->installEventFilter(this);
    u.centralwidget->installEventFilter(this);
}

// Returning true stops the event before the widget sees it; the other cases go on to the base
// class and then to the widget.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    Ui::TForm1& u = *ui_;
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched == u.Edit1) {
            // Starts as false, so the key still reaches the field if the handler ends without an
            // answer.
            bool discard = false;
            proteger([&] { discard = Edit1KeyPress(static_cast<QKeyEvent*>(event)); });
            return discard;
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (watched == u.Edit1) {
            proteger([this] { Edit1DblClick(); });
            // The field never gets the double click, so QLineEdit does not select the word under
            // the pointer.
            return true;
        }
        if (watched == u.Edit2) {
            proteger([this] { Edit2DblClick(); });
            return true;
        }
        break;
    case QEvent::MouseButtonRelease: {
        // A click on a panel's bare background (its children take their own clicks).
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* w = static_cast<QWidget*>(watched);
        // Qt sends the release to the widget where the button went down, even if the pointer has
        // left it since. The test on the rectangle drops such a drag: on a panel 899 wide, a
        // release at x = 905 is no click.
        if (mouse->button() == Qt::LeftButton && w->rect().contains(mouse->position().toPoint())) {
            if (watched == u.Entree)
                proteger([this] { EntreeClick(); });
            else if (watched == u.centralwidget)
                proteger([this] { FormClick(); });
        }
        break;
    }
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

// Searches all descendants, not just direct children, and ignores case: "unite3" also finds
// "Unite3". The first match wins; with none the result is null, which callers must expect.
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
    setPicture(ui_->CommenceImg, res::commencerRepos);
    Toutdebut();
    // The seed is the clock's time in whole seconds, so a clock service that stands still gives
    // the same seed at each start.
    services_.random.seed(static_cast<quint64>(services_.clock.currentSecs()));
    // This is the four-letter text "null", not a null QString: isEmpty() is false on it, and
    // joueurChoisi is what tells that nobody is chosen yet.
    joueur = QStringLiteral("null");
    joueurChoisi = false;
    ecrire(ui_->Label5, QStringLiteral("Nombre de niveaux disponibles : 24.\n"
                                       "Passage au niveau suivant : 21 points."));
    // Said at once, rather than at the first registration that fails.
    if (const QString probleme = problemeDossierEleves(); !probleme.isEmpty())
        services_.dialogs.message(this, probleme);
}

void TForm1::FormClick() {}

// Moves the window to the top of the desktop and keeps its column: from (300, 180) it goes to
// (300, 0).
void TForm1::EntreeClick() {
    move(x(), 0);
}

void TForm1::MenuItem1Click() {}

// The text is put together at each call, so its last line gives the pupils' folder as
// cheminDossierEleves reports it at that moment.
void TForm1::MenuItem2Click() {
    services_.dialogs.message(
        this, QStringLiteral("Ce logiciel vous est proposé par ") + settings::auteurNom +
                  QLatin1Char('\n') + settings::auteurCourriel + QStringLiteral("\n\n") +
                  settings::nomApplication + QStringLiteral(", version ") + settings::version +
                  QStringLiteral("\nLicence : ") + settings::licence +
                  QStringLiteral("\nDossier des élèves : ") + cheminDossierEleves());
}
