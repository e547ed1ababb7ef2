// A screen of its own inside the play area, in front of everything and scaled
// with it: big words a pupil reads at a glance, a picture, and one big button
// to go on (or Enter, or Space). It listens to keys and clicks only once it
// has been shown for a moment (`armer`, the handler of its delay), and never
// to a key pressed before that: a key still held or repeated from the answer
// field, or typed a moment too late, does not skip it.
#pragma once

#include <QSet>
#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

class EcranGrand : public QWidget {
    Q_OBJECT
public:
    // How long keys and clicks are ignored once the screen is shown.
    static constexpr int delaiMs = 1000;
    // The colour of the main words, and the font family of the whole screen.
    static const QColor couleurTexte;

    explicit EcranGrand(QWidget* parent);

    // Shows the screen over the whole play area with the keyboard focus; keys
    // and clicks wait for the delay.
    void montrer();
    // The delay's handler: keys and clicks act from now on.
    void armer();
    bool estArme() const { return arme_; }
    // The screen goes, then `continuer` is emitted: by the button, Enter or
    // Space once armed.
    void fermer();

    QPushButton* bouton() const { return bouton_; }
    const QTimer& delai() const { return *delai_; }

signals:
    void continuer();

protected:
    // A label of the screen's big words at `taille` design pixels.
    QLabel* etiquette(const QRect& place, int taille, bool gras = true);
    // The picture of the screen, inside `place`.
    virtual void dessinerImage(QPainter& p, const QRect& place) = 0;
    // Where the picture goes, in design pixels.
    virtual QRect placeImage() const = 0;

    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    static bool estValidation(int key);

    QPushButton* bouton_;
    QTimer* delai_;
    bool arme_ = false;
    bool clicArme_ = false; // the button was pressed once armed
    QSet<int> appuyees_;    // keys pressed once armed, acting at release
};
