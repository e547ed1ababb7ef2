/*
 * Turns the keys of the pupils' pictures into icons and shows them in the roster, in a table
 * column and in the dialog that picks one. icone checks the key through fichier and keeps one
 * shared QIcon for it, whose engine, IconeEleve, chooses the pixmap when it is painted. The model,
 * the delegate and the dialog all take their icons from there. A key that is unknown yields a null
 * icon, and a roster row then shows its name alone.
 */
#include "window/imageseleves.h"

#include "players/imageseleves.h"
#include "window/imagesnettes.h"

#include <QDialogButtonBox>
#include <QHash>
#include <QIconEngine>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace imageseleves {

namespace {

// Chooses the version by the scale the painter really draws at: the play
// area's scale times the screen's, where the icon engines of Qt know only the
// screen's.
class IconeEleve : public QIconEngine {
public:
    explicit IconeEleve(const QString& fichier) : image_(imagesnettes::charger(fichier)) {}
    QIconEngine* clone() const override { return new IconeEleve(*this); }
    QString key() const override { return QStringLiteral("imageseleves"); }
    bool isNull() override { return image_.isNull(); }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        // A picture of 100 x 50 asked for at 64 x 64 gives 64 x 32: the shape is kept and the size
        // asked for is never exceeded.
        return image_.size().scaled(size, Qt::KeepAspectRatio).boundedTo(size);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        QPixmap p = imagesnettes::pour(image_, qreal(size.width()) / image_.width())
                        .scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // With a ratio of 1 the pixmap's logical size equals its pixels; a ratio of 2 kept from a
        // larger version would make it count as half as wide.
        p.setDevicePixelRatio(1);
        return p;
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        const qreal echelle = painter->deviceTransform().m11() *
                              painter->device()->devicePixelRatio() * rect.width() / image_.width();
        const QPixmap nette = imagesnettes::pour(image_, echelle);
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        // The source is the whole version in its own pixels, so the picture fills the same
        // rectangle whichever version was chosen.
        painter->drawPixmap(QRectF(rect), nette, QRectF(nette.rect()));
        painter->restore();
    }

private:
    QPixmap image_;
};

} // namespace

QString fichier(const QString& cle) {
    return players::imageEleve(cle) ? QStringLiteral(":/eleves/%1.png").arg(cle) : QString();
}

QIcon icone(const QString& cle) {
    // One icon a picture, made at first use and shared: a roster's rows ask often.
    static QHash<QString, QIcon> icones;
    const QString f = fichier(cle);
    if (f.isEmpty())
        return {};
    auto it = icones.constFind(cle);
    // The QIcon takes ownership of the new engine. Unknown keys have already returned, so the
    // table only holds known pictures.
    if (it == icones.constEnd())
        it = icones.insert(cle, QIcon(new IconeEleve(f)));
    return *it;
}

QString nom(const QString& cle) {
    const players::ImageEleve* image = players::imageEleve(cle);
    return image ? image->nomTexte() : QString();
}

} // namespace imageseleves

void ModeleListeEleves::remplir(const QStringList& noms, const QStringList& images) {
    // The keys are set first because setStringList resets the model, and a view that then asks for
    // icons must find the new ones. A list shorter than the names is allowed: value gives an empty
    // key for the rows beyond it.
    images_ = images;
    setStringList(noms); // one reset for both
}

QVariant ModeleListeEleves::data(const QModelIndex& index, int role) const {
    if (role == Qt::DecorationRole && index.isValid())
        return imageseleves::icone(images_.value(index.row()));
    // A screen reader gets the picture's name after the pupil's, as in "nom (chat)", or the
    // pupil's name alone when there is no picture.
    if (role == Qt::AccessibleTextRole && index.isValid()) {
        const QString image = imageseleves::nom(images_.value(index.row()));
        const QString nom = QStringListModel::data(index, Qt::DisplayRole).toString();
        return image.isEmpty() ? nom : QStringLiteral("%1 (%2)").arg(nom, image);
    }
    return QStringListModel::data(index, role);
}

// The base class fills the option from the model first, so the icon must be set after it.
// HasDecoration is needed too, as it tells the style to draw the icon and leave room for it.
void DelegueImage::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const QIcon icone = imageseleves::icone(index.data(role_).toString());
    if (icone.isNull())
        return;
    option->icon = icone;
    option->features |= QStyleOptionViewItem::HasDecoration;
}

ChoixImage::ChoixImage(const QString& eleve, const QString& actuelle, QWidget* parent)
    : QDialog(parent), grille_(new QListWidget(this)) {
    setWindowTitle(QStringLiteral("Image de %1").arg(eleve));
    grille_->setViewMode(QListView::IconMode);
    grille_->setIconSize(QSize(64, 64));
    grille_->setGridSize(QSize(104, 104));
    grille_->setResizeMode(QListView::Adjust);
    grille_->setMovement(QListView::Static);
    grille_->setUniformItemSizes(true);
    grille_->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const players::ImageEleve& image : players::imagesEleves()) {
        auto* item =
            new QListWidgetItem(imageseleves::icone(image.cleTexte()), image.nomTexte(), grille_);
        // The item's text is the French name, so the key is stored apart for choisie to return.
        item->setData(Qt::UserRole, image.cleTexte());
        // Making the item current also selects it in this mode, so OK pressed at once returns the
        // present picture. Without a match nothing is selected here.
        if (image.cleTexte() == actuelle)
            grille_->setCurrentItem(item);
    }
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    boutons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuler"));
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(grille_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(
        new QLabel(QStringLiteral("Choisissez l'image de %1 :").arg(eleve), this));
    disposition->addWidget(grille_);
    disposition->addWidget(boutons);
    // Six columns and five rows of 104-pixel cells, plus room around the grid: 684 x 630.
    resize(6 * 104 + 60, 5 * 104 + 110);
}

QString ChoixImage::choisie() const {
    const QList<QListWidgetItem*> items = grille_->selectedItems();
    return items.isEmpty() ? QString() : items.first()->data(Qt::UserRole).toString();
}
