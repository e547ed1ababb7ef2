// The keyboard focus shown on every control of the play area and the welcome
// screen: a thick ring drawn around the widget that has the focus, whatever
// its style draws of its own. Picture buttons and beads draw their own ring.
#pragma once

#include <QPointer>
#include <QWidget>

class AnneauFocus : public QWidget {
    Q_OBJECT
public:
    // Follows the focus among the descendants of `racine`.
    explicit AnneauFocus(QWidget* racine);

    // The widget ringed, or nullptr while no ring shows.
    QWidget* cible() const { return cible_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void suivre(QWidget* focus);
    void placer();

    QWidget* racine_;
    QPointer<QWidget> cible_;
};
