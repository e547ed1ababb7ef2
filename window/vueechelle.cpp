#include "window/vueechelle.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <cmath>

namespace {

// The window's own pale yellow, around the play area.
constexpr QRgb couleurMarge = 0xFFFFFFD0;

// Paints the content at the screen's resolution rather than enlarging a
// design-size picture of it: the widgets draw into an image whose pixel ratio
// is the scale, so text, pictures (their @2x/@3x versions) and button glyphs
// come out sharp. At scale 1 and below it paints as Qt's proxy does.
//
// A repaint covers only what changed (a bead, the gauge), so the screen is a
// patchwork of parts painted at different times. Every part is drawn into one
// image of the whole content, whose pixel grid starts at the content's corner,
// and copied from it one to one onto whole screen pixels: a widget edge falls
// on the same pixel whichever part is repainted. (An image per part, starting
// at a fractional pixel, rounds differently from its neighbours: steps and
// lines show where parts meet.)
class ProxyNet : public QGraphicsProxyWidget {
public:
    using QGraphicsProxyWidget::QGraphicsProxyWidget;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget) override {
        // From the content's pixels to the view's physical pixels. (The view's
        // own place in the window is left to the painter.)
        const qreal ratio = painter->device()->devicePixelRatio();
        const QTransform t = painter->worldTransform() * QTransform::fromScale(ratio, ratio);
        const qreal s = t.m11();
        // Smaller than designed, Qt's own scaled painting is as sharp as it gets.
        if (!this->widget() || s < 1.0 + 1e-9 || t.type() > QTransform::TxScale ||
            !qFuzzyCompare(t.m11(), t.m22())) {
            image_ = QImage();
            QGraphicsProxyWidget::paint(painter, option, widget);
            return;
        }
        const QRect contenu = this->widget()->rect();
        const QSize taille(std::ceil(contenu.width() * s), std::ceil(contenu.height() * s));
        if (image_.size() != taille || image_.devicePixelRatio() != s) {
            image_ = QImage(taille, QImage::Format_RGB32);
            // Pixels the content covers only in part keep the margin's colour.
            image_.fill(couleurMarge);
            image_.setDevicePixelRatio(s);
        }
        // The image's corner on a whole screen pixel.
        const QPoint coin(qRound(t.dx()), qRound(t.dy()));
        const QRect pixels = t.mapRect(option->exposedRect)
                                 .toAlignedRect()
                                 .intersected(image_.rect().translated(coin));
        if (pixels.isEmpty())
            return;
        const QRect source = QRectF(QPointF(pixels.topLeft() - coin) / s, QSizeF(pixels.size()) / s)
                                 .toAlignedRect()
                                 .intersected(contenu);
        if (source.isEmpty())
            return;
        this->widget()->render(&image_, source.topLeft(), QRegion(source));

        // Copied one to one, in physical pixels whatever the screen's pixel ratio.
        painter->save();
        painter->setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
        painter->setCompositionMode(QPainter::CompositionMode_Source);
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter->drawImage(QRectF(pixels), image_, QRectF(pixels.translated(-coin)));
        painter->restore();
    }

private:
    QImage image_;
};

} // namespace

VueEchelle::VueEchelle(QWidget* contenu, QWidget* parent)
    : QGraphicsView(parent), contenu_(contenu), taille_(contenu->size()) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignCenter);
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    setRenderHint(QPainter::SmoothPixmapTransform);
    setRenderHint(QPainter::TextAntialiasing);
    setOptimizationFlag(QGraphicsView::DontSavePainterState);

    auto* scene = new QGraphicsScene(this);
    setScene(scene);
    // Only the margins are painted here; the play area paints all of itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);

    // A widget shown through a proxy must be a window; it keeps its parent object.
    contenu->setWindowFlags(contenu->windowFlags() | Qt::Window | Qt::FramelessWindowHint);
    contenu->resize(taille_);
    proxy_ = new ProxyNet;
    proxy_->setWidget(contenu);
    scene->addItem(proxy_);
    contenu->show();
    scene->setSceneRect(QRectF(QPointF(0, 0), QSizeF(taille_)));
    setFocusPolicy(Qt::StrongFocus);
}

qreal VueEchelle::echellePour(QSize dessin, QSize place) {
    if (dessin.isEmpty() || place.isEmpty())
        return 1.0;
    const qreal s =
        std::min(qreal(place.width()) / dessin.width(), qreal(place.height()) / dessin.height());
    // A room a few pixels off the design size shows the design size itself,
    // pixel for pixel, rather than a barely scaled and blurred copy.
    return std::abs(s - 1.0) < 0.01 ? 1.0 : s;
}

void VueEchelle::drawBackground(QPainter* painter, const QRectF& rect) {
    // The margin around the play area.
    QRegion marges(rect.toAlignedRect());
    marges -= QRegion(QRect(QPoint(1, 1), taille_ - QSize(2, 2)));
    for (const QRect& r : marges)
        painter->fillRect(r, QColor(couleurMarge));
}

void VueEchelle::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    appliquerEchelle();
}

void VueEchelle::appliquerEchelle() {
    echelle_ = echellePour(taille_, viewport()->size());
    setTransform(QTransform::fromScale(echelle_, echelle_));
    centerOn(QPointF(taille_.width() / 2.0, taille_.height() / 2.0));
}

QPoint VueEchelle::versVue(const QWidget* w, QPointF point) const {
    const QPointF dansContenu = w == contenu_ ? point : w->mapTo(contenu_, point);
    return mapFromScene(proxy_->mapToScene(dansContenu));
}

bool VueEchelle::focusNextPrevChild(bool next) {
    // Tab past the content's last widget comes back to its first, as in any
    // window; the graphics view alone would stop there.
    QWidget* depart = contenu_->focusWidget() ? contenu_->focusWidget() : contenu_;
    QWidget* w = depart;
    for (int pas = 0; pas < 1000; ++pas) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w == depart)
            break;
        if (w != contenu_ && contenu_->isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return QGraphicsView::focusNextPrevChild(next);
}
