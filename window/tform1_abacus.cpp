// The abacus in the window: 21 bead images on the play panel that mirror the
// bead model, the push rule on a click, the value in Label2 and the three rod
// counters on the beam.
#include "services/resourcenames.h"
#include "ui_tform1.h"
#include "window/accessibilite.h"
#include "window/etiquettes.h"
#include "window/picturebutton.h"
#include "window/resourcetable.h"
#include "window/tform1.h"

#include <QAccessible>
#include <QLabel>

using abacus::Tige;
using etiquettes::centrer;
using etiquettes::ecrire;

namespace {

QString nomBoule(Tige tige, int bead) {
    return QString::fromLatin1(abacus::prefixe(tige)) + QString::number(bead);
}

QString code(abacus::Etat etat) {
    return QString::fromLatin1(abacus::codeEtat(etat));
}

} // namespace

void TForm1::creerLeBoulier() {
    avantReconstruction();
    if (etatVue_.nbBoules != 0) {
        const int n = etatVue_.nbBoules;
        for (int i = 1; i <= n; ++i)
            for (Tige tige : abacus::toutesLesTiges)
                delete trouverComme<PictureButton>(nomBoule(tige, i));
    }
    partie_.remettreAuRepos();
    const int gauche = ui().Image1->x();
    for (Tige tige : abacus::toutesLesTiges)
        creerboules(tige, gauche + abacus::decalageGauche(tige));
    // New beads come in front of the panel's pictures, labels and rectangles;
    // its buttons and answer field go back in front of them, in their order.
    for (QWidget* w : {static_cast<QWidget*>(ui().BitBtn5), static_cast<QWidget*>(ui().Button2),
                       static_cast<QWidget*>(ui().Edit1), static_cast<QWidget*>(ui().Button3)})
        w->raise();
    apresReconstruction();
}

void TForm1::creerboules(Tige tige, int gauche) {
    const QPixmap picture = resources().pixmap(res::boule);
    for (int i = 1; i <= abacus::nbBoulesParTige; ++i) {
        etatVue_.nbBoules = i;
        auto* bead = new PictureButton(ui().Panel2);
        bead->setObjectName(nomBoule(tige, i));
        bead->setTag(i);
        bead->setProperty(accessibilite::proprieteTige, int(tige));
        const abacus::Etat etat = partie_.boulier().tringle(tige).etat(i);
        bead->setHint(code(etat));
        bead->setProperty(accessibilite::proprieteEtat, int(etat));
        bead->setGeometry(gauche, abacus::topPour(i, etat), abacus::largeurBoule, 62);
        if (partie_.typeExercice().boulesMobiles())
            connect(bead, &PictureButton::clicked, this,
                    [this, bead] { proteger([this, bead] { clicDynImage(bead); }); });
        bead->setPixmap(picture);
        bead->show();
    }
}

void TForm1::clicDynImage(PictureButton* bead) {
    const QVariant rang = bead->property(accessibilite::proprieteTige);
    if (!rang.isValid())
        return;
    const auto tige = static_cast<Tige>(rang.toInt());
    const int valeur = partie_.cliquerBoule(tige, bead->tag());
    deplacerBoules(tige);
    ecrire(ui().Label2, QString::number(valeur));
    centrer(ui().Label2, ui().Shape2->x(), ui().Shape2->width());
    CompteursI();
    nommerValeurs();
    // The value the beads make now, when the pupil may see it.
    if (!accessibilite::estCache(*ui().Label2))
        annonce_->dire(ui().Label2->accessibleName());
}

void TForm1::deplacerBoules(Tige tige) {
    for (int i = 1; i <= abacus::nbBoulesParTige; ++i) {
        auto* bead = trouverComme<PictureButton>(nomBoule(tige, i));
        const abacus::Etat etat = partie_.boulier().tringle(tige).etat(i);
        const bool change = bead->property(accessibilite::proprieteEtat).toInt() != int(etat);
        bead->setHint(code(etat));
        bead->setProperty(accessibilite::proprieteEtat, int(etat));
        bead->move(bead->x(), abacus::topPour(i, etat));
        // A bead names its state: a reader on it hears it count or not.
        if (change) {
            QAccessibleEvent nom(bead, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&nom);
        }
    }
}

int TForm1::compterBoules(Tige tige) const {
    return partie_.boulier().compterBoules(tige);
}

int TForm1::valeurBoulier() const {
    return partie_.valeurBoulier();
}

void TForm1::CompteursI() {
    const auto compteur = [this](Tige tige) {
        return QString::number(abacus::valeurDePlace(tige) * compterBoules(tige));
    };
    ecrire(ui().Label8, compteur(Tige::Centaines));
    centrer(ui().Label8, 110, 53);
    ecrire(ui().Label9, compteur(Tige::Dizaines));
    centrer(ui().Label9, 288, 40);
    ecrire(ui().Label10, compteur(Tige::Unites));
    centrer(ui().Label10, 465, 27);
}

void TForm1::MenuItem10Click() {
    if (etatVue_.nbBoules == 0)
        return;
    const bool montrer = ui().Label8->isHidden();
    if (montrer && !compteursPermis())
        return;
    for (int i = 8; i <= 10; ++i)
        trouverComme<QLabel>(QStringLiteral("Label") + QString::number(i))->setVisible(montrer);
    if (montrer)
        CompteursI();
}

void TForm1::montrerBoules(Tige tige, int chiffre) {
    partie_.montrerChiffre(tige, chiffre);
    deplacerBoules(tige);
}

void TForm1::afficherNombre(int nombre) {
    creerLeBoulier();
    // The model splits the number over the rods; the beads follow it.
    partie_.afficherNombre(nombre);
    for (Tige tige : abacus::toutesLesTiges)
        deplacerBoules(tige);
    ecrire(ui().Label2, QString::number(nombre));
    centrer(ui().Label2, ui().Shape2->x(), ui().Shape2->width());
    CompteursI();
    nommerValeurs();
}

void TForm1::Button1Click() {
    creerLeBoulier();
}
