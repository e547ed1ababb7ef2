// Sharper versions of the game's pictures for a play area shown larger than
// its design size: beside each picture "x.png" (or "x") the resources hold
// "x@2x.png" and "x@3x.png", drawn by the art generator at two and three times
// the size. A picture loaded here remembers where it came from, so that the
// widget showing it can ask for the version that fits its scale.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace imagesnettes {

// The version to use for a picture shown `echelle` times its size: 1, 2 or 3.
int facteur(qreal echelle);
// The file of the version drawn at `facteur` times the size.
QString chemin(const QString& fichier, int facteur);
// Loads a picture (the 1x file, unchanged) and remembers its file.
QPixmap charger(const QString& fichier, const char* format = nullptr);
// The version of `image` drawn for `echelle`; `image` itself when it has none
// or when the scale needs none. The result has the size of `image` in device-
// independent pixels.
QPixmap pour(const QPixmap& image, qreal echelle);
// An icon of the picture at 1x, 2x and 3x, for a button's glyph; each version
// is decoded when it is first drawn.
QIcon icone(const QString& fichier);

} // namespace imagesnettes
