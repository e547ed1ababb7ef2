#include "window/ecranconsigne.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

// A rod of the little abacus, with `haut` beads up and `bas` beads down.
void tige(QPainter& p, const QPixmap& boule, QRectF place, int bas) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x9A, 0xC8, 0x3A));
    const qreal x = place.center().x();
    p.drawRect(QRectF(x - 5, place.top(), 10, place.height()));
    const QSizeF taille(70, 48);
    // Lower beads pushed up against the beam count: `bas` of them near it.
    for (int i = 0; i < 3; ++i) {
        const bool compte = i < bas;
        const qreal y = place.top() + (compte ? 60 + i * taille.height()
                                              : place.height() - (3 - i) * taille.height());
        p.drawPixmap(QRectF(QPointF(x - taille.width() / 2, y), taille), boule, boule.rect());
    }
}

} // namespace

EcranConsigne::EcranConsigne(QWidget* parent, QPixmap boule)
    : EcranGrand(parent), mots_(etiquette(QRect(40, 290, 819, 210), 50)), boule_(std::move(boule)) {
    setObjectName(QStringLiteral("ecranConsigne"));
    mots_->setObjectName(QStringLiteral("consigneMots"));
    bouton()->setText(QStringLiteral("C'est parti !"));
    bouton()->setObjectName(QStringLiteral("consigneBouton"));
    setAccessibleName(QStringLiteral("Consigne"));
}

void EcranConsigne::afficher(const QString& texte, bool ecrire) {
    ecrire_ = ecrire;
    mots_->setText(texte);
    // Read with the screen as it takes the focus.
    setAccessibleName(QStringLiteral("Consigne : ") + texte);
    update();
    montrer();
}

QString EcranConsigne::texte() const {
    return mots_->text();
}

void EcranConsigne::dessinerImage(QPainter& p, const QRect& place) {
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // A little abacus: three rods, a beam; at the writing exercise an answer
    // box beside it with a number in it, at the placing one a hand's arrow.
    const QRectF abaque(place.left(), place.top(), 260, place.height());
    p.setPen(QPen(QColor(0x4F, 0xB3, 0xB0), 10));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(abaque.adjusted(5, 5, -5, -5), 12, 12);
    const int chiffres[] = {1, 3, 2};
    for (int k = 0; k < 3; ++k)
        tige(p, boule_,
             QRectF(abaque.left() + 45 + k * 85 - 40, abaque.top() + 10, 80, abaque.height() - 20),
             chiffres[k]);
    p.setPen(QPen(QColor(0x4F, 0xB3, 0xB0), 10));
    p.drawLine(QPointF(abaque.left() + 5, abaque.top() + 55),
               QPointF(abaque.right() - 5, abaque.top() + 55));

    const QRectF boite(place.left() + 320, place.top() + 60, 180, 110);
    p.setPen(QPen(Qt::black, 3));
    p.setBrush(ecrire_ ? QColor(Qt::white) : QColor(0xDF, 0xFF, 0xFF));
    p.drawRect(boite);
    QFont f(QStringLiteral("Sans"));
    f.setPixelSize(80);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0x00, 0x00, 0x80));
    p.drawText(boite, Qt::AlignCenter, QStringLiteral("132"));
    // Which way the number goes: from the box to the beads, or from the beads to the box.
    p.setPen(QPen(QColor(0xE0, 0x60, 0x10), 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const qreal y = boite.center().y();
    const QPointF a(place.left() + 268, y), b(boite.left() - 8, y);
    const QPointF depart = ecrire_ ? a : b, bout = ecrire_ ? b : a;
    const qreal sens = bout.x() > depart.x() ? 1 : -1;
    p.drawLine(depart, bout);
    p.drawLine(bout, bout + QPointF(-16 * sens, -14));
    p.drawLine(bout, bout + QPointF(-16 * sens, 14));
}
