#include "window/accessibilite.h"

#include "abacus/boulier.h"
#include "window/jaugewidget.h"
#include "window/picturebutton.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace accessibilite {

namespace {

QString points(int n) {
    return QString::number(n) +
           (std::abs(n) > 1 ? QStringLiteral(" points") : QStringLiteral(" point"));
}

// A picture: a button when it acts on a click, else a graphic. A bead's name
// follows its state, so it is worked out whenever it is read.
class ImageAccessible : public QAccessibleWidget {
public:
    explicit ImageAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Graphic) {}
    QAccessible::Role role() const override {
        return static_cast<PictureButton*>(widget())->agit() ? QAccessible::Button
                                                             : QAccessible::Graphic;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            const QString bead = nomBoule(*widget());
            if (!bead.isEmpty())
                return bead;
        }
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override {
        return role() == QAccessible::Button ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& action) override {
        if (action == pressAction())
            emit static_cast<PictureButton*>(widget())->clicked();
    }
};

class JaugeAccessible : public QAccessibleWidget {
public:
    explicit JaugeAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::ProgressBar) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const auto* gauge = static_cast<const JaugeWidget*>(widget());
            return nomJauge(gauge->aEteDessinee() ? gauge->tics() : 0, gauge->score().value_or(0));
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* fabrique(const QString& classe, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* w = static_cast<QWidget*>(object);
    if (classe == QLatin1String("PictureButton"))
        return new ImageAccessible(w);
    if (classe == QLatin1String("JaugeWidget"))
        return new JaugeAccessible(w);
    return nullptr;
}

} // namespace

void installer() {
    static bool fait = false;
    if (fait)
        return;
    fait = true;
    QAccessible::installFactory(fabrique);
}

QString nomBoule(const QWidget& w) {
    const auto* bead = qobject_cast<const PictureButton*>(&w);
    const QVariant rang = w.property(proprieteTige);
    if (!bead || !rang.isValid())
        return {};
    const auto tige = static_cast<abacus::Tige>(rang.toInt());
    const int n = bead->tag();
    if (n < 1 || n > abacus::nbBoulesParTige)
        return {};
    const QVariant etatLu = w.property(proprieteEtat);
    if (!etatLu.isValid())
        return {};
    const auto etat = static_cast<abacus::Etat>(etatLu.toInt());
    static const char* const tiges[] = {"des centaines", "des dizaines", "des unités"};
    const char* nomTige = tige == abacus::Tige::Centaines  ? tiges[0]
                          : tige == abacus::Tige::Dizaines ? tiges[1]
                                                           : tiges[2];
    const bool compte = abacus::estCompte(etat);
    return QStringLiteral("Boule %1 de la tige %2, vaut %3, %4")
        .arg(n)
        .arg(QString::fromUtf8(nomTige))
        .arg(n <= 5 ? 1 : 5)
        .arg(compte ? QStringLiteral("compte") : QStringLiteral("ne compte pas"));
}

QString nomJauge(int tics, int score) {
    return QStringLiteral("Temps écoulé : %1 %, score : %2").arg(tics).arg(points(score));
}

} // namespace accessibilite
