#include "tests/support/gestes.h"

#include "abacus/boulier.h"
#include "players/fiche.h"
#include "players/stockage.h"
#include "ui_tform1.h"
#include "window/picturebutton.h"
#include "window/tform1.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace gestes {

void jouerAuNiveau(TForm1& form, int niveau) {
    const QString nom = QStringLiteral("Essai");
    players::ecrireFichier(players::cheminFiche(nom),
                           players::contenuInscription(QString::number(niveau)), nom);
    // Typed again from nothing: the same name typed twice is read again.
    form.ui().ComboBox1->setEditText(QString());
    form.ui().ComboBox1->setEditText(nom);
    form.ui().BitBtn1->click();
}

bool appuyerSurBoule(TForm1& form, const QString& nom, const std::function<void(Qt::Key)>& touche) {
    for (int pas = 0; pas < 20; ++pas) {
        QWidget* focus = form.ui().centralwidget->focusWidget();
        auto* cible = form.trouverComme<PictureButton>(nom);
        if (!focus || !cible)
            return false;
        if (focus == cible) {
            touche(Qt::Key_Space);
            return true;
        }
        const int dx = cible->x() - focus->x();
        const int dy = cible->y() - focus->y();
        touche(dx < -5  ? Qt::Key_Left
               : dx > 5 ? Qt::Key_Right
               : dy < 0 ? Qt::Key_Up
                        : Qt::Key_Down);
    }
    return false;
}

void cliquerBoule(TForm1& form, const QString& nom) {
    if (PictureButton* bead = form.trouverComme<PictureButton>(nom))
        QTest::mouseClick(bead, Qt::LeftButton);
}

QStringList boulesPour(int nombre) {
    const int chiffres[3] = {nombre / 100, (nombre / 10) % 10, nombre % 10};
    const abacus::Tige tiges[3] = {abacus::Tige::Centaines, abacus::Tige::Dizaines,
                                   abacus::Tige::Unites};
    QStringList boules;
    for (int i = 0; i < 3; ++i) {
        int k = chiffres[i];
        const QString prefixe = QString::fromLatin1(abacus::prefixe(tiges[i]));
        if (k >= 5) {
            boules << prefixe + QStringLiteral("7");
            k -= 5;
        }
        if (k > 0)
            boules << prefixe + QString::number(k);
    }
    return boules;
}

void placer(TForm1& form, int nombre) {
    for (const QString& boule : boulesPour(nombre))
        cliquerBoule(form, boule);
}

void repondre(TForm1& form, int nombre) {
    Ui::TForm1& u = form.ui();
    if (form.etat().modeExercice == exercises::Exercice::Ecrire) {
        u.Edit1->setText(QString::number(nombre));
        QTest::keyClick(u.Edit1, Qt::Key_Return);
        return;
    }
    placer(form, nombre);
    QTest::mouseClick(u.Image2, Qt::LeftButton);
}

void repondreJuste(TForm1& form) {
    repondre(form, form.etat().nombreCible);
}

void marquer(TForm1& form, int fois) {
    for (int i = 0; i < fois; ++i)
        repondreJuste(form);
}

} // namespace gestes
