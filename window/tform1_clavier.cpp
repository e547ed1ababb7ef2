// The keyboard and the focus in the window: which widgets the screens in
// front leave reachable, where the focus goes when screens come and go or the
// beads are built again, and the arrow keys that move a bead and the ring.
#include "ui_tform1.h"
#include "window/accessibilite.h"
#include "window/anneaufocus.h"
#include "window/ecranconsigne.h"
#include "window/ecranfin.h"
#include "window/entreecommeespace.h"
#include "window/gardeecran.h"
#include "window/picturebutton.h"
#include "window/tform1.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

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
    // The end panel after the result, "Commencer" after the instruction: each
    // waits its moment, as the big screens do.
    gardeFin_ = new GardeEcran(u.Fini, ecranFin_, this);
    gardeCommencer_ = new GardeEcran(u.CommenceImg, ecranConsigne_, this);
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
    if (finSansChoix() || peutPrendreFocus(actuel))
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

bool TForm1::finSansChoix() {
    Ui::TForm1& u = *ui_;
    if (u.Fini->isHidden() || estCouvert(u.Fini) || boutonFinChoisi_)
        return false;
    // The play area itself holds the focus: no button is chosen, and Enter
    // or Space from the result cannot go on to the next series.
    if (u.centralwidget->focusWidget() != u.centralwidget)
        u.centralwidget->setFocus(Qt::OtherFocusReason);
    return true;
}

bool TForm1::toucheFin(QKeyEvent* key) {
    Ui::TForm1& u = *ui_;
    if (!finSansChoix())
        return false;
    QWidget* choisi = nullptr;
    switch (key->key()) {
    case Qt::Key_Tab:
        choisi = key->modifiers() & Qt::ShiftModifier ? u.BitBtn4 : u.BitBtn2;
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        choisi = u.BitBtn2;
        break;
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Left:
        choisi = u.BitBtn4;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        return true; // no button chosen: nothing to press
    default:
        return false;
    }
    boutonFinChoisi_ = true;
    choisi->setFocus(Qt::TabFocusReason);
    return true;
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
        // The end panel comes to the front with none of its buttons chosen.
        if ((watched == u.Fini && event->type() == QEvent::Show) ||
            (watched == ecranFin_ && event->type() == QEvent::Hide)) {
            boutonFinChoisi_ = false;
            finSansChoix();
        }
        // A screen that comes to the front takes the focus; the end panel
        // keeps it for itself until the pupil chooses a button.
        if (event->type() == QEvent::Show && watched == u.Entree) {
            QTimer::singleShot(0, this, [this] {
                if (ui_->ComboBox1->isVisible() && !estCouvert(ui_->ComboBox1))
                    ui_->ComboBox1->setFocus(Qt::OtherFocusReason);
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
    case QEvent::KeyPress:
        if (watched == u.centralwidget && toucheFin(static_cast<QKeyEvent*>(event)))
            return true;
        break;
    case QEvent::MouseButtonPress:
        // The mouse chooses a button of the end panel.
        if (watched->isWidgetType() && watched != u.Fini &&
            u.Fini->isAncestorOf(static_cast<QWidget*>(watched)))
            boutonFinChoisi_ = true;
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
