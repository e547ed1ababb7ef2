/*
 * Gives screen readers their French view of the game. Once installer has registered fabrique, Qt
 * calls it with a class name and an object, and the name decides which wrapper answers for that
 * widget. Beads and the gauge work out their name at each reading, while nommer and Annonce store
 * theirs on the widget. The play area sits in a graphics scene, so three wrappers have to agree on
 * its place: the application leaves it out of its windows, the view gives it as its one child, and
 * the container names that view as its parent.
 */
#include "window/accessibilite.h"

#include "abacus/boulier.h"
#include "window/jaugewidget.h"
#include "window/picturebutton.h"
#include "window/vueechelle.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QStringList>
#include <QWindow>

namespace accessibilite {

namespace {

// French keeps the singular for 0 as well as 1, hence the test above 1; the absolute value gives
// "-1 point" but "-3 points".
QString points(int n) {
    return QString::number(n) +
           (std::abs(n) > 1 ? QStringLiteral(" points") : QStringLiteral(" point"));
}

// A picture: a button when it acts on a click, else a graphic. A bead's name
// follows its state, so it is worked out whenever it is read.
class ImageAccessible : public QAccessibleWidget {
public:
    explicit ImageAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Graphic) {}
    // Worked out at each call, so a picture whose agit() changes turns from graphic to button
    // without a new interface; the role given to the constructor is not what a reader gets. The
    // cast holds because fabrique builds this wrapper for PictureButton objects only.
    QAccessible::Role role() const override {
        return static_cast<PictureButton*>(widget())->agit() ? QAccessible::Button
                                                             : QAccessible::Graphic;
    }
    // An accessible name set on the widget wins. The bead's name is tried only when there is none,
    // and a picture that is not a bead falls through to Qt's own answer.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            const QString bead = nomBoule(*widget());
            if (!bead.isEmpty())
                return bead;
        }
        return QAccessibleWidget::text(t);
    }
    // Replaces the list of the base class, so the focus action Qt offers for a focusable widget is
    // not listed here.
    QStringList actionNames() const override {
        return role() == QAccessible::Button ? QStringList{pressAction()} : QStringList{};
    }
    // Emits the signal itself: whatever is connected to clicked() runs as for a click, but the
    // button gets no mouse event.
    void doAction(const QString& action) override {
        if (action == pressAction())
            emit static_cast<PictureButton*>(widget())->clicked();
    }
};

// The gauge: its name says the time and the score, its value is the time
// elapsed in hundredths of the series.
class JaugeAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit JaugeAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::ProgressBar) {}
    // A gauge without a score is read as having 0, so the sentence keeps the same form at all
    // times.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return nomJauge(tics(), jauge()->score().value_or(0));
        return QAccessibleWidget::text(t);
    }
    // With two base classes, the value interface does not start at the same address as the object.
    // The cast to that base must come before the pointer turns into void*, or Qt would call
    // through the wrong table.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QVariant currentValue() const override { return tics(); }
    // The gauge only reports: a reader's request to change the value is dropped.
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    const JaugeWidget* jauge() const { return static_cast<const JaugeWidget*>(widget()); }
    // The name and the value both read the time here, so they agree. It is 0 as long as
    // aEteDessinee() is false, whatever tics() holds.
    int tics() const { return jauge()->aEteDessinee() ? jauge()->tics() : 0; }
};

// Only the role is special. The sentence comes from the widget's accessible name, which dire()
// sets and the base class reads.
class AnnonceAccessible : public QAccessibleWidget {
public:
    explicit AnnonceAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Notification) {}
};

// A container of the play area: its children as a reader meets them, without
// those hidden or covered by a screen in front of them.
class ConteneurAccessible : public QAccessibleWidget {
public:
    ConteneurAccessible(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}
    int childCount() const override { return int(enfants().size()); }
    // The list is built anew at each call and may have shrunk since childCount() was asked, so the
    // index is checked against the fresh list.
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> lus = enfants();
        return index >= 0 && index < lus.size() ? QAccessible::queryAccessibleInterface(lus[index])
                                                : nullptr;
    }
    // The list holds widgets, so anything else is refused before the cast. A child now hidden or
    // covered is not in the list and gives -1 too.
    int indexOfChild(const QAccessibleInterface* enfant) const override {
        if (!enfant || !enfant->object() || !enfant->object()->isWidgetType())
            return -1;
        return int(enfants().indexOf(static_cast<QWidget*>(enfant->object())));
    }
    // The play area, a window of its own shown in the scaled view's scene,
    // is found by a reader under that view.
    QAccessibleInterface* parent() const override {
        // Only the widget embedded in the scene has a proxy of its own; a container deeper in the
        // play area has none and keeps its ordinary parent. If the scene had several views, the
        // first would be taken.
        if (const QGraphicsProxyWidget* proxy = widget()->graphicsProxyWidget())
            if (const QGraphicsScene* scene = proxy->scene(); scene && !scene->views().isEmpty())
                return QAccessible::queryAccessibleInterface(scene->views().first());
        return QAccessibleWidget::parent();
    }

private:
    // Follows the order of children(), which is also the stacking order: raising or lowering a
    // widget changes its index. Child widgets that are windows are left out. childCount(), child()
    // and indexOfChild() must all go through this list, or their indices would not match.
    QList<QWidget*> enfants() const {
        QList<QWidget*> lus;
        for (QObject* o : widget()->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && !w->isWindow() && !estCache(*w))
                lus << w;
        }
        return lus;
    }
};

// The scaled view: its one child is the play area it shows.
class VueAccessible : public QAccessibleWidget {
public:
    explicit VueAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Client) {}
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(contenu()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* enfant) const override {
        return enfant && enfant->object() == contenu() ? 0 : -1;
    }

private:
    QWidget* contenu() const { return static_cast<VueEchelle*>(widget())->contenu(); }
};

// The application: its windows, without the play area, which is a window only
// to be shown scaled inside the main window's view, where a reader finds it.
class ApplicationAccessible : public QAccessibleApplication {
public:
    int childCount() const override { return int(fenetres().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QObject*> lues = fenetres();
        return index >= 0 && index < lues.size()
                   ? QAccessible::queryAccessibleInterface(lues[index])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* enfant) const override {
        return enfant ? int(fenetres().indexOf(enfant->object())) : -1;
    }

private:
    // Starts from the windows of the platform and keeps the object behind each accessible root,
    // the same object indexOfChild() compares with.
    static QList<QObject*> fenetres() {
        QList<QObject*> lues;
        for (QWindow* w : QGuiApplication::topLevelWindows()) {
            if (w->type() == Qt::Popup || w->type() == Qt::Desktop)
                continue;
            // A window may have no accessible root, or a root without an object; neither can be
            // given to a reader.
            QAccessibleInterface* racine = w->accessibleRoot();
            QObject* objet = racine ? racine->object() : nullptr;
            if (!objet)
                continue;
            // A widget with a proxy is drawn inside a scene. Listed here as well, the play area
            // would be met twice, under two parents.
            if (objet->isWidgetType() && static_cast<QWidget*>(objet)->graphicsProxyWidget())
                continue;
            lues << objet;
        }
        return lues;
    }
};

// Paints every pixel of its place: what lies wholly beneath it is not seen.
bool estOpaque(const QWidget& w) {
    // Only these two flags count: a widget that fills itself in its paintEvent without setting
    // WA_OpaquePaintEvent is taken as see-through, and what lies under it is still read.
    return w.autoFillBackground() || w.testAttribute(Qt::WA_OpaquePaintEvent);
}

// Whether a sibling stacked above `w` covers it whole.
bool estSousUnFrere(const QWidget& w) {
    const QWidget* parent = w.parentWidget();
    if (!parent)
        return false;
    const QObjectList& freres = parent->children();
    // Later children are stacked higher, so the search begins just after `w`: at index 2 of 5, it
    // looks at 3 and 4. If indexOf() found nothing, -1 + 1 gives 0 and the test i > 0 ends the
    // loop at once.
    for (qsizetype i = freres.indexOf(const_cast<QWidget*>(&w)) + 1; i > 0 && i < freres.size();
         ++i) {
        const auto* frere = qobject_cast<const QWidget*>(freres[i]);
        // Both geometries are in the parent's coordinates, so they compare directly. One sibling
        // must cover `w` alone; two that cover half each do not count.
        if (frere && !frere->isWindow() && !frere->isHidden() && estOpaque(*frere) &&
            frere->geometry().contains(w.geometry()))
            return true;
    }
    return false;
}

// Qt calls this with the object's own class name, then with those of its base classes until an
// interface comes back, so a class derived from PictureButton is served too. Null means "not mine"
// and lets Qt look further. QAccessible keeps the interface returned and deletes it.
QAccessibleInterface* fabrique(const QString& classe, QObject* object) {
    // Must come before the widget test, which would turn the application object away.
    if (object && object == qApp && classe == QLatin1String("QApplication"))
        return new ApplicationAccessible;
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* w = static_cast<QWidget*>(object);
    // These names are compared as text: a renamed class must be renamed here too, or its widgets
    // quietly fall back to Qt's default interface.
    if (classe == QLatin1String("PictureButton"))
        return new ImageAccessible(w);
    if (classe == QLatin1String("JaugeWidget"))
        return new JaugeAccessible(w);
    // The name is taken from the meta-object because it includes the namespace.
    if (classe == QLatin1String(Annonce::staticMetaObject.className()))
        return new AnnonceAccessible(w);
    if (classe == QLatin1String("Fond"))
        return new ConteneurAccessible(w, QAccessible::Client);
    if (classe == QLatin1String("VueEchelle"))
        return new VueAccessible(w);
    if (classe == QLatin1String("Panel"))
        return new ConteneurAccessible(w, QAccessible::Pane);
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

// An empty result tells the caller "not a bead". It comes back when the widget is no
// PictureButton, lacks either property, or has a tag outside 1 to nbBoulesParTige. Tag 7 on the
// tens rod, in a state that counts, gives "Boule 7 de la tige des dizaines, vaut 5, compte".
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
    // Whatever is neither hundreds nor tens is named as units.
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
    // The lone percent sign is not followed by a digit, so arg() leaves it as it is.
    return QStringLiteral("Temps écoulé : %1 %, score : %2").arg(tics).arg(points(score));
}

QString nomValeur(const QString& libelle, const QString& valeur) {
    return valeur.isEmpty() ? libelle : libelle + QStringLiteral(" : ") + valeur;
}

// Beads are numbered from 1; those up to 5 are worth one and the others five, the same split as in
// nomBoule. If beads 1, 2 and 6 of a rod count, un is 2 and cinq is 1, which reads "1 boule de 5
// et 2 boules de 1".
QString lireBoulier(const abacus::Boulier& boulier) {
    const struct {
        abacus::Tige tige;
        const char* nom;
    } tiges[] = {{abacus::Tige::Centaines, "centaines"},
                 {abacus::Tige::Dizaines, "dizaines"},
                 {abacus::Tige::Unites, "unités"}};
    const auto boules = [](int n, int valeur) {
        return QStringLiteral("%1 %2 de %3")
            .arg(n)
            .arg(n > 1 ? QStringLiteral("boules") : QStringLiteral("boule"))
            .arg(valeur);
    };
    QStringList parties;
    for (const auto& t : tiges) {
        const abacus::Tringle& tringle = boulier.tringle(t.tige);
        int cinq = 0;
        int un = 0;
        for (int i = 1; i <= abacus::nbBoulesParTige; ++i)
            if (abacus::estCompte(tringle.etat(i)))
                ++(i <= 5 ? un : cinq);
        // A kind with no counting bead is left out, and "aucune boule" stands in only when both
        // are missing.
        QStringList comptees;
        if (cinq > 0)
            comptees << boules(cinq, 5);
        if (un > 0)
            comptees << boules(un, 1);
        parties << QString::fromUtf8(t.nom) + QStringLiteral(" : ") +
                       (comptees.isEmpty() ? QStringLiteral("aucune boule")
                                           : comptees.join(QStringLiteral(" et ")));
    }
    return parties.join(QStringLiteral(" ; "));
}

QString nomReglage(const QString& reglage, const QStringList& eleves) {
    // Beyond three names the list would be longer than the reader's patience.
    constexpr qsizetype nomsLusMax = 3;
    if (eleves.isEmpty())
        return reglage + QStringLiteral(" (aucun élève choisi)");
    if (eleves.size() > nomsLusMax)
        return reglage + QStringLiteral(" des %1 élèves choisis").arg(eleves.size());
    // The first letter is put in capitals before the search, so "élodie" gives "d'élodie". H is
    // not in the list: "Hugo" gives "de Hugo".
    const auto de = [](const QString& nom) {
        static const QString voyelles = QStringLiteral("AEIOUYÀÂÄÉÈÊËÎÏÔÖÙÛÜŸ");
        const bool elision = !nom.isEmpty() && voyelles.contains(nom.at(0).toUpper());
        return (elision ? QStringLiteral("d'") : QStringLiteral("de ")) + nom;
    };
    QString texte = reglage + QLatin1Char(' ') + de(eleves.first());
    // The last name is joined by "et", those before it by a comma: with three, i = 1 adds ", " and
    // i = 2 adds " et ".
    for (qsizetype i = 1; i < eleves.size(); ++i)
        texte += (i + 1 == eleves.size() ? QStringLiteral(" et ") : QStringLiteral(", ")) +
                 de(eleves[i]);
    return texte;
}

// Can be called at each refresh: an unchanged name stops here and the reader is not disturbed.
void nommer(QWidget* w, const QString& nom) {
    if (w->accessibleName() == nom)
        return;
    w->setAccessibleName(nom);
}

// Climbs from `w` to the nearest window, which is not itself tested. Each step matters: a button
// inside a panel has no sibling over it, yet the panel may lie under the welcome screen. An
// Annonce escapes the covering test but not the hidden one.
bool estCache(const QWidget& w) {
    for (const QWidget* v = &w; v && !v->isWindow(); v = v->parentWidget()) {
        if (v->isHidden())
            return true;
        // The announcements are heard whatever is in front of them.
        if (!qobject_cast<const Annonce*>(v) && estSousUnFrere(*v))
            return true;
    }
    return false;
}

Annonce::Annonce(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("annonce"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    // Shown by its first sentence: a reader has nothing to read before.
    hide();
}

void Annonce::dire(const QString& texte) {
    // The name is set before the widget is shown, so a reader woken by the event finds the new
    // sentence. The prepared text is used once: preparer("Bravo.") then dire("Question 2") says
    // "Bravo. Question 2", and the next sentence goes alone.
    setAccessibleName(avant_.isEmpty() ? texte : avant_ + QLatin1Char(' ') + texte);
    avant_.clear();
    // Shown anew, even for the same sentence twice: the event by which a
    // reader presents a notification.
    if (!isHidden())
        hide();
    show();
    QAccessibleEvent alerte(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alerte);
}

} // namespace accessibilite
