/*
 * Sizes labels to their text and centres them; centrer uses the current width, so ecrire goes
 * first.
 */
#include "window/etiquettes.h"

#include <QLabel>

namespace etiquettes {

void ecrire(QLabel* label, const QString& texte) {
    label->setText(texte);
    label->adjustSize();
}

void centrer(QLabel* label, int gauche, int largeur) {
    label->move(gauche + (largeur - label->width()) / 2, label->y());
}

} // namespace etiquettes
