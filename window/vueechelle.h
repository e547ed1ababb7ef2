// The play area shown at any size: the window's content keeps its design
// geometry (899 x 664, every widget in design coordinates) and this view shows
// it scaled uniformly to fill the room it is given, aspect kept, centred, the
// margin in the window's colour. Clicks and keys reach the same widget at every
// scale, because Qt's graphics view maps them back to design coordinates.
#pragma once

#include <QGraphicsView>

class QGraphicsProxyWidget;

class VueEchelle : public QGraphicsView {
    Q_OBJECT
public:
    // Shows `contenu`, which becomes a window of its own kept at its present
    // size; it stays a child of its parent object, so look-ups by name still
    // find its widgets.
    VueEchelle(QWidget* contenu, QWidget* parent);

    // The size the content is laid out at.
    QSize tailleDessin() const { return taille_; }
    // The factor from design pixels to the view's pixels.
    qreal echelle() const { return echelle_; }
    // The factor a given room would give.
    static qreal echellePour(QSize dessin, QSize place);
    // A point of a widget of the content, in the viewport's pixels.
    QPoint versVue(const QWidget* w, QPointF point) const;
    QWidget* contenu() const { return contenu_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    bool focusNextPrevChild(bool next) override;

private:
    void appliquerEchelle();

    QWidget* contenu_;
    QGraphicsProxyWidget* proxy_;
    QSize taille_;
    qreal echelle_ = 1.0;
};
