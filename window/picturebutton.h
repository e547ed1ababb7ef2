// An image widget: shows its picture from the top-left corner at the
// picture's own size, clipped, transparent where the picture is, and reports
// press, release, click (press and release on it), pointer enter and leave.
// Shown larger than its design size, it paints the sharper version of its
// picture. A picture that acts on a click also takes the keyboard focus (by
// Tab or by the program, never by the mouse, so the mouse look is unchanged),
// shows a focus ring, and acts on Space and Enter as on a click.
// A picture may be left to decode until it is first painted or asked for, so
// that what the first screen hides costs nothing at start-up.
#pragma once

#include <QLabel>
#include <functional>

class PictureButton : public QLabel {
    Q_OBJECT
    Q_PROPERTY(int tag READ tag WRITE setTag)
    Q_PROPERTY(QString hint READ hint WRITE setHint)
public:
    explicit PictureButton(QWidget* parent = nullptr);

    // A number the program attaches to the widget (the bead number for beads).
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // A text the program attaches to the widget; never shown as a tooltip.
    QString hint() const { return hint_; }
    void setHint(const QString& hint) { hint_ = hint; }
    // True once something acts on its click.
    bool agit() const { return agit_; }

    // Shows `image()`, called when the picture is first painted or asked for.
    void setPixmapLater(std::function<QPixmap()> image);
    // Both stand for QLabel's: the picture left for later is decoded when
    // asked for, and one given now replaces it.
    QPixmap pixmap() const;
    void setPixmap(const QPixmap& pixmap);

signals:
    void pressed();
    void released();
    void clicked();
    void entered();
    void left();
    // Each key press, before the widget acts on it; it arrives ignored, and a
    // listener that accepts it keeps it from the widget.
    void toucheAppuyee(QKeyEvent* key);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void connectNotify(const QMetaMethod& signal) override;

private:
    int tag_ = 0;
    QString hint_;
    bool down_ = false;
    bool agit_ = false;
    mutable std::function<QPixmap()> plusTard_;
};
