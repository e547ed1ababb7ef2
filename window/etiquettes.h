// Self-sizing labels: the layout's labels take the size of their text, and
// some are centred over a box drawn beneath them.
#pragma once

class QLabel;
class QString;

namespace etiquettes {

// Sets a label's text and sizes the label to it.
void ecrire(QLabel* label, const QString& texte);
// Centres a self-sizing label over a box given by its left edge and width.
void centrer(QLabel* label, int gauche, int largeur);

} // namespace etiquettes
