/*
 * Answers the game's questions through its widgets, with clicks, keys and typed text. A number is
 * split into hundreds, tens and units, then each digit into a five and up to four ones, for the
 * beads as for the arrow keys. repondre looks at the exercise mode to choose between typing and
 * placing, and repondreJuste and marquer repeat it with the number asked.
 */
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

bool placerAuClavier(TForm1& form, int nombre, const std::function<void(Qt::Key)>& touche) {
    // 407 gives 4, 0 and 7; the number has to lie between 0 and 999 for each entry to be one
    // digit.
    const int chiffres[3] = {nombre / 100, (nombre / 10) % 10, nombre % 10};
    const abacus::Tige tiges[3] = {abacus::Tige::Centaines, abacus::Tige::Dizaines,
                                   abacus::Tige::Unites};
    for (int i = 0; i < 3; ++i) {
        // A rod at rest already shows zero, so the focus need not go there.
        if (chiffres[i] == 0)
            continue;
        const QString prefixe = QString::fromLatin1(abacus::prefixe(tiges[i]));
        for (int pas = 0;; ++pas) {
            QWidget* focus = form.ui().centralwidget->focusWidget();
            // The focus is looked at before each key; after four keys without reaching the rod the
            // search gives up, so a focus that doesn't move cannot loop for ever.
            if (!focus || pas > 3)
                return false;
            if (focus->objectName().startsWith(prefixe))
                break;
            // The rods from left to right: hundreds, tens, units.
            const int ici = focus->objectName().startsWith(QLatin1String("centa"))   ? 0
                            : focus->objectName().startsWith(QLatin1String("dizai")) ? 1
                                                                                     : 2;
            touche(ici < i ? Qt::Key_Right : Qt::Key_Left);
        }
        // A 7 is Down once, then Up 7 % 5 = 2 times.
        if (chiffres[i] >= 5)
            touche(Qt::Key_Down);
        for (int k = 0; k < chiffres[i] % 5; ++k)
            touche(Qt::Key_Up);
    }
    return true;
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
        // One click on bead k sets k ones, so 386 gives 3 on the hundreds, 7 then 3 on the tens, 7
        // then 1 on the units.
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
        // Return validates the typed answer, so the validation picture is not clicked on this
        // path.
        QTest::keyClick(u.Edit1, Qt::Key_Return);
        return;
    }
    placer(form, nombre);
    QTest::mouseClick(u.Image2, Qt::LeftButton);
}

void repondreJuste(TForm1& form) {
    // The target is read at each call, so marquer follows the question as it changes.
    repondre(form, form.etat().nombreCible);
}

void marquer(TForm1& form, int fois) {
    for (int i = 0; i < fois; ++i)
        repondreJuste(form);
}

} // namespace gestes
