#include "window/jaugewidget.h"

#include "window/couleurs.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QPainter>
#include <QRegion>

#include <algorithm>

namespace {

using couleurs::aqua;
using couleurs::citron;
using couleurs::gris;
using couleurs::noir;
using couleurs::rouge;

QColor enQColor(exercises::Couleur c) {
    return QColor(c.r, c.g, c.b);
}

// The score's font: 48 points, smaller for a score that would not fit the
// gauge's width (three digits in the narrow gauge), its shadow 5 pixels to
// the left included, with a margin on each side.
QFont policeScore(const QString& texte, int largeur, const QPaintDevice* surface) {
    QFont police("Times", 48, QFont::Bold);
    const int place = std::max(1, largeur - 2 * (5 + 3));
    for (int taille = 48; taille > 8; --taille) {
        police.setPointSize(taille);
        if (QFontMetrics(police, surface).horizontalAdvance(texte) <= place)
            break;
    }
    return police;
}

// Fills `r` (the pixels from its top left corner up to, not including, its far
// corner), then draws its outline `epaisseur` pixels thick centred on the
// border pixels: a 1-pixel outline is the border ring itself, a 3-pixel one
// adds a ring outside and a ring inside. An empty rectangle draws nothing.
void rectangle(QPainter& p, const QRect& r, const QColor& fond, const QColor& trait,
               int epaisseur) {
    if (r.isEmpty())
        return;
    p.fillRect(r, fond);
    const int dehors = (epaisseur - 1) / 2;
    const int dedans = epaisseur - 1 - dehors;
    const QRect exterieur = r.adjusted(-dehors, -dehors, dehors, dehors);
    const QRect interieur = r.adjusted(dedans + 1, dedans + 1, -(dedans + 1), -(dedans + 1));
    QRegion anneau(exterieur);
    if (!interieur.isEmpty())
        anneau -= QRegion(interieur);
    for (const QRect& morceau : anneau)
        p.fillRect(morceau, trait);
}

} // namespace

JaugeWidget::JaugeWidget(QWidget* parent) : QWidget(parent) {
    // Every pixel is painted on each repaint.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void JaugeWidget::dessinerProgression(int tics, exercises::Couleur couleur) {
    etat_ = Etat{tics, couleur, std::nullopt, true};
    update();
    direAuLecteur();
}

void JaugeWidget::dessinerScore(int score) {
    if (!etat_)
        etat_ = Etat{0, {}, std::nullopt, false};
    etat_->score = score;
    update();
    direAuLecteur();
}

void JaugeWidget::effacer() {
    etat_.reset();
    update();
    direAuLecteur();
}

void JaugeWidget::direAuLecteur() {
    Lu nouveau{tics(), lu_.score};
    // Each new time drawn clears the score, written again at once after it:
    // only a score written, or the gauge cleared, changes the score told.
    if (!etat_)
        nouveau.score = 0;
    else if (etat_->score)
        nouveau.score = *etat_->score;
    if (nouveau.tics != lu_.tics) {
        QAccessibleValueChangeEvent valeur(this, nouveau.tics);
        QAccessible::updateAccessibility(&valeur);
    }
    if (nouveau.tics != lu_.tics || nouveau.score != lu_.score) {
        QAccessibleEvent nom(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&nom);
    }
    lu_ = nouveau;
}

int JaugeWidget::tics() const {
    return etat_ ? etat_->tics : 0;
}

std::optional<int> JaugeWidget::score() const {
    return etat_ ? etat_->score : std::nullopt;
}

exercises::Couleur JaugeWidget::couleur() const {
    if (etat_ && etat_->progression)
        return etat_->couleur;
    return {aqua.red(), aqua.green(), aqua.blue()};
}

void JaugeWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int w = width();
    const int h = height();
    if (!etat_ || !etat_->progression) {
        p.fillRect(rect(), aqua);
    } else {
        rectangle(p, QRect(0, 0, w, h), enQColor(etat_->couleur), aqua, 3);
        rectangle(p, exercises::rectangleTemps(w, h, etat_->tics), citron, rouge, 1);
    }
    if (!etat_ || !etat_->score)
        return;

    const QString texte = QString::number(*etat_->score);
    const QFont police = policeScore(texte, w, this);
    const QFontMetrics mesure(police, this);
    const QSize taille(mesure.horizontalAdvance(texte), mesure.height());
    // Positions are the top left corner of the text box; drawText wants the baseline.
    const QPoint versLigneDeBase(0, mesure.ascent());
    p.setFont(police);
    p.setBackgroundMode(Qt::TransparentMode);
    p.setPen(gris);
    p.drawText(exercises::positionOmbre(w, h, taille) + versLigneDeBase, texte);
    p.setPen(noir);
    p.drawText(exercises::positionScore(w, h, taille) + versLigneDeBase, texte);
}
