/*
 * Supplies larger versions of pictures for scaled screens. charger remembers which file a picture
 * came from, and pour uses that record to find the matching @2x or @3x file, keeping what it
 * loaded for later calls. When the origin is unknown or the larger file cannot be read, the
 * picture passed in is returned.
 */
#include "app/imagesnettes.h"

#include <QFileInfo>
#include <QHash>
#include <cmath>

namespace imagesnettes {

namespace {

// Pictures are shared by value, so the key of their shared data names them.
QHash<qint64, QString>& origines() {
    static QHash<qint64, QString> table;
    return table;
}

QHash<QString, QPixmap>& versions() {
    static QHash<QString, QPixmap> table;
    return table;
}

} // namespace

int facteur(qreal echelle) {
    // A little over a whole factor still looks sharp from the smaller version.
    if (echelle <= 1.05)
        return 1;
    if (echelle <= 2.05)
        return 2;
    return 3;
}

QString chemin(const QString& fichier, int facteur) {
    if (facteur <= 1)
        return fichier;
    const QString suffixe = QStringLiteral("@%1x").arg(facteur);
    const int slash = fichier.lastIndexOf(QLatin1Char('/'));
    const int point = fichier.lastIndexOf(QLatin1Char('.'));
    if (point > slash)
        return fichier.left(point) + suffixe + fichier.mid(point);
    return fichier + suffixe;
}

QPixmap charger(const QString& fichier, const char* format) {
    QPixmap image(fichier, format);
    if (!image.isNull())
        origines().insert(image.cacheKey(), fichier);
    return image;
}

QPixmap pour(const QPixmap& image, qreal echelle) {
    const int f = facteur(echelle);
    if (f == 1 || image.isNull())
        return image;
    const auto origine = origines().constFind(image.cacheKey());
    if (origine == origines().constEnd())
        return image;
    const QString fichier = chemin(*origine, f);
    auto it = versions().find(fichier);
    if (it == versions().end()) {
        // A file without an extension is read explicitly as PNG; otherwise Qt works out the
        // format.
        QPixmap version(fichier, QFileInfo(*origine).suffix().isEmpty() ? "PNG" : nullptr);
        // A version 180 pixels wide for a picture of 90 gets ratio 2, so it takes the same room in
        // the layout.
        if (!version.isNull())
            version.setDevicePixelRatio(qreal(version.width()) / image.width());
        // Failures are stored too, as null pictures, so a missing file is tried once.
        it = versions().insert(fichier, version);
    }
    return it->isNull() ? image : *it;
}

QIcon icone(const QString& fichier) {
    QIcon icon;
    for (int f = 1; f <= 3; ++f)
        if (QFileInfo::exists(chemin(fichier, f)))
            icon.addFile(chemin(fichier, f));
    return icon;
}

} // namespace imagesnettes
