#include "window/imagesnettes.h"

#include <QApplication>
#include <QFileInfo>
#include <QHash>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <cmath>
#include <vector>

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
        QPixmap version(fichier, QFileInfo(*origine).suffix().isEmpty() ? "PNG" : nullptr);
        if (!version.isNull())
            version.setDevicePixelRatio(qreal(version.width()) / image.width());
        it = versions().insert(fichier, version);
    }
    return it->isNull() ? image : *it;
}

namespace {

// A picture's icon whose versions are decoded when first drawn, and only the
// version drawn. It chooses as Qt's icon built from the three files does: the
// version whose scale is nearest the screen's (the smaller on a tie), brought
// down to the size asked when it is larger, never up. A button at scale 1
// never decodes its @2x and @3x; Qt's own icon decodes all three as it is built.
class IconeNette : public QIconEngine {
public:
    explicit IconeNette(const QString& fichier) {
        for (int f = 1; f <= 3; ++f) {
            const QString c = chemin(fichier, f);
            // The header alone gives the size.
            const QSize taille = QImageReader(c).size();
            if (taille.isValid())
                versions_.push_back({c, f, taille, {}});
        }
    }

    QIconEngine* clone() const override { return new IconeNette(*this); }
    QString key() const override { return QStringLiteral("imagesnettes"); }
    bool isNull() override { return versions_.empty(); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> tailles;
        for (const Version& v : versions_)
            tailles << v.taille;
        return tailles;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const Version* v = pour(1.0);
        return v ? borne(v->taille, size) : QSize();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        return image(size, 1.0, mode);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        const qreal ratio = painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, image(rect.size() * ratio, ratio, mode));
    }

    void virtual_hook(int id, void* data) override {
        if (id == QIconEngine::ScaledPixmapHook) {
            auto& demande = *static_cast<QIconEngine::ScaledPixmapArgument*>(data);
            demande.pixmap = image(demande.size, demande.scale, demande.mode);
            return;
        }
        QIconEngine::virtual_hook(id, data);
    }

private:
    struct Version {
        QString fichier;
        int facteur;
        QSize taille;
        QPixmap image; // decoded when first drawn
    };

    static QSize borne(QSize taille, const QSize& limite) {
        if (taille.width() > limite.width() || taille.height() > limite.height())
            taille.scale(limite, Qt::KeepAspectRatio);
        return taille;
    }

    Version* pour(qreal echelle) {
        Version* choisie = nullptr;
        for (Version& v : versions_)
            if (!choisie || std::abs(v.facteur - echelle) < std::abs(choisie->facteur - echelle))
                choisie = &v;
        return choisie;
    }

    // `pixels`: the size asked, in the screen's pixels.
    QPixmap image(const QSize& pixels, qreal echelle, QIcon::Mode mode) {
        Version* v = pour(echelle);
        if (!v)
            return {};
        if (v->image.isNull())
            v->image = QPixmap(v->fichier);
        QPixmap resultat = v->image;
        const QSize taille = borne(resultat.size(), pixels);
        if (resultat.size() != taille)
            resultat = resultat.scaled(taille, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (mode != QIcon::Normal && qobject_cast<QApplication*>(QCoreApplication::instance())) {
            QStyleOption option;
            option.palette = QApplication::palette();
            resultat = QApplication::style()->generatedIconPixmap(mode, resultat, &option);
        }
        return resultat;
    }

    std::vector<Version> versions_; // from the smallest
};

} // namespace

QIcon icone(const QString& fichier) {
    return QIcon(new IconeNette(fichier));
}

} // namespace imagesnettes
