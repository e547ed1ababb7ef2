#include "window/boiterapport.h"

#include "window/tailles.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Design sizes, at scale 1: as wide as a message box's text reads well.
constexpr int largeurTexte = 620;
constexpr int lignesVues = 24; // beyond that, the text scrolls

} // namespace

BoiteRapport::BoiteRapport(const QString& titre, const QString& texte, QWidget* parent)
    : QDialog(parent), texte_(new QPlainTextEdit(this)), ok_(nullptr) {
    setWindowTitle(titre);
    const qreal echelle = tailles::echelleDe(parent);
    QFont police = font();
    police.setPixelSize(qRound(tailles::texteBoite * echelle * 0.85));
    setFont(police);

    texte_->setPlainText(texte);
    texte_->setReadOnly(true);
    texte_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    texte_->setFrameShape(QFrame::NoFrame);
    texte_->setBackgroundRole(QPalette::Window);
    // Read from the keyboard too: the arrows and page keys scroll it.
    texte_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    texte_->setCursorWidth(0);

    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    ok_ = boutons->button(QDialogButtonBox::Ok);
    ok_->setMinimumSize(qRound(tailles::largeurBoutonBoite * echelle),
                        qRound(tailles::hauteurBoutonBoite * echelle));
    ok_->setDefault(true);
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* tout = new QVBoxLayout(this);
    tout->addWidget(texte_, 1);
    tout->addWidget(boutons);

    // As tall as the text wrapped at its width, up to a screenful less room
    // for the frame and a panel.
    const QFontMetrics mesure(police);
    const int largeur = qRound(largeurTexte * echelle);
    const int hauteurTexte =
        std::min(lignesVues * mesure.lineSpacing(),
                 mesure.boundingRect(QRect(0, 0, largeur - 2 * mesure.averageCharWidth(), 100000),
                                     Qt::TextWordWrap, texte)
                         .height() +
                     2 * mesure.lineSpacing());
    QSize taille(largeur + 40, hauteurTexte + ok_->minimumHeight() + 40);
    const QScreen* ecran = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (ecran)
        taille = taille.boundedTo(ecran->availableGeometry().size() - QSize(40, 80));
    resize(taille);
    texte_->setFocus(Qt::OtherFocusReason);
}
