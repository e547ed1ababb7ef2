#include "window/ecranconsigne.h"

#include "exercises/niveaux.h"
#include "window/imagesnettes.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

namespace {

const QColor turquoise(0x4F, 0xB3, 0xB0);
const QColor couleurTige(0x9A, 0xC8, 0x3A);

// The little abacus inside the picture's place: its frame, and inside it
// two upper beads, a gap, the beam, five lower beads and a gap on each rod.
constexpr qreal largeurAbaque = 260;
constexpr qreal bord = 12;         // inside the frame, above and below the beads
constexpr qreal hauteurBoule = 25; // the bead picture's 90 x 62, scaled
constexpr qreal largeurBoule = hauteurBoule * 90 / 62;
constexpr qreal epaisseurPoutre = 8;
constexpr qreal ecartTiges = 85;

// The rods from the left: hundreds, tens, units.
int rang(abacus::Tige tige) {
    switch (tige) {
    case abacus::Tige::Centaines:
        return 0;
    case abacus::Tige::Dizaines:
        return 1;
    case abacus::Tige::Unites:
        return 2;
    }
    return 0;
}

qreal hautPoutre(const QRectF& abaque) {
    return abaque.top() + bord + 3 * hauteurBoule;
}

QRectF cadreAbaque(const QRect& place) {
    return QRectF(place.left(), place.top(), largeurAbaque, place.height());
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

int EcranConsigne::nombreExemple(const exercises::LigneNiveau& ligne) {
    // 7 on the units (an upper bead and two lower ones), 6 on the tens, 2 on
    // the hundreds, as far as the range goes.
    int nombre = 7;
    if (ligne.nombreMax >= 10) {
        const int dizainesMax = ligne.nombreMax >= 100 ? 9 : ligne.nombreMax / 10;
        nombre += 10 * std::min(dizainesMax, 6);
    }
    if (ligne.nombreMax >= 100)
        nombre += 100 * std::min(ligne.nombreMax / 100, 2);
    return std::clamp(nombre, ligne.nombreMin, ligne.nombreMax);
}

void EcranConsigne::afficher(const QString& texte, bool ecrire, int nombre) {
    ecrire_ = ecrire;
    nombre_ = nombre;
    // Set as the game sets the abacus for a number asked.
    boulier_.afficher(nombre);
    mots_->setText(texte);
    // Read with the screen as it takes the focus.
    setAccessibleName(QStringLiteral("Consigne : ") + texte);
    update();
    montrer();
}

QString EcranConsigne::texte() const {
    return mots_->text();
}

QRectF EcranConsigne::placeBoule(abacus::Tige tige, int bead, abacus::Etat etat) const {
    const QRectF abaque = cadreAbaque(placeImage());
    const qreal x = abaque.left() + 45 + rang(tige) * ecartTiges - largeurBoule / 2;
    const qreal poutre = hautPoutre(abaque);
    qreal y = 0;
    if (bead >= 6) {
        // Upper beads: 6 the outer one, 7 by the beam; down against the beam when they count.
        const int depuisPoutre = 7 - bead + 1;
        y = etat == abacus::Etat::hb ? poutre - depuisPoutre * hauteurBoule
                                     : abaque.top() + bord + (bead - 6) * hauteurBoule;
    } else {
        // Lower beads: 1 by the beam; up against it when they count, else at the bottom.
        const qreal bas = abaque.bottom() - bord;
        y = etat == abacus::Etat::bh ? poutre + epaisseurPoutre + (bead - 1) * hauteurBoule
                                     : bas - (6 - bead) * hauteurBoule;
    }
    return QRectF(x, y, largeurBoule, hauteurBoule);
}

void EcranConsigne::dessinerImage(QPainter& p, const QRect& place) {
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF abaque = cadreAbaque(place);
    p.setPen(QPen(turquoise, 10));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(abaque.adjusted(5, 5, -5, -5), 12, 12);
    // The rods, then the beam across them, then the beads.
    p.setPen(Qt::NoPen);
    p.setBrush(couleurTige);
    for (abacus::Tige tige : abacus::toutesLesTiges) {
        const qreal x = abaque.left() + 45 + rang(tige) * ecartTiges;
        p.drawRect(QRectF(x - 4, abaque.top() + 10, 8, abaque.height() - 20));
    }
    const qreal poutre = hautPoutre(abaque);
    p.fillRect(QRectF(abaque.left() + 5, poutre, abaque.width() - 10, epaisseurPoutre), turquoise);
    // The sharper picture when the play area is shown larger.
    const qreal echelle = p.deviceTransform().m11() * p.device()->devicePixelRatio() *
                          hauteurBoule / boule_.deviceIndependentSize().height();
    const QPixmap boule = imagesnettes::pour(boule_, echelle);
    for (abacus::Tige tige : abacus::toutesLesTiges)
        for (int i = 1; i <= abacus::nbBoulesParTige; ++i)
            p.drawPixmap(placeBoule(tige, i, boulier_.tringle(tige).etat(i)), boule,
                         QRectF(boule.rect()));

    const QRectF boite(place.left() + 320, place.top() + 76, 180, 110);
    p.setPen(QPen(Qt::black, 3));
    p.setBrush(ecrire_ ? QColor(Qt::white) : QColor(0xDF, 0xFF, 0xFF));
    p.drawRect(boite);
    QFont f(QStringLiteral("Sans"));
    f.setPixelSize(80);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0x00, 0x00, 0x80));
    p.drawText(boite, Qt::AlignCenter, QString::number(nombre_));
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
