// The game as a screen reader gets it, read through Qt's accessibility
// interfaces and the events they send: the values the pupil needs in the
// names of their widgets, told when they change; the announcements of an
// answer judged, of the next question and of a series' result; what the
// screens in front hide.
#include "abacus/boulier.h"
#include "tests/support/formfixture.h"
#include "tests/support/gestes.h"
#include "ui_tform1.h"
#include "window/accessibilite.h"
#include "window/ecranconsigne.h"
#include "window/ecranfin.h"
#include "window/jaugewidget.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <functional>
#include <vector>

// Qt sends its accessibility events only once an assistive technology has
// asked the platform for them, which the offscreen platform never does. The
// platform's switch is Qt's private API (exported, its headers not
// installed): declared here as Qt exports it, to turn it on as a reader would.
class QPlatformAccessibility {
public:
    void setActive(bool active);
};
class QPlatformIntegration {
public:
    QPlatformAccessibility* accessibility() const;
};
class QGuiApplicationPrivate {
public:
    static QPlatformIntegration* platform_integration;
};

// Texts in gtest's messages as they read.
void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '{' << l.join(QStringLiteral(" | ")).toStdString() << '}';
}

namespace {

void activerAccessibilite() {
    if (QAccessible::isActive())
        return;
    QGuiApplicationPrivate::platform_integration->accessibility()->setActive(true);
    ASSERT_TRUE(QAccessible::isActive());
}

// One event as the platform's bridge would receive it.
struct Evenement {
    QObject* objet;
    QAccessible::Event type;
    QString nom;     // the object's name when the event was sent
    QVariant valeur; // a value change's new value
};

std::vector<Evenement>* journal = nullptr;

void noter(QAccessibleEvent* e) {
    if (!journal)
        return;
    Evenement ev{e->object(), e->type(), {}, {}};
    if (e->type() == QAccessible::ValueChanged)
        ev.valeur = static_cast<QAccessibleValueChangeEvent*>(e)->value();
    if (e->type() != QAccessible::ObjectDestroyed)
        if (QAccessibleInterface* i = e->accessibleInterface())
            ev.nom = i->text(QAccessible::Name);
    journal->push_back(ev);
}

QString nomLu(QObject* o) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
    return i ? i->text(QAccessible::Name) : QStringLiteral("(aucune interface)");
}

class LecteurTest : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        activerAccessibilite();
        ancien_ = QAccessible::installUpdateHandler(noter);
        journal = &evenements;
    }
    void TearDown() override {
        journal = nullptr;
        QAccessible::installUpdateHandler(ancien_);
        FormFixture::TearDown();
    }

    // The events of `type` sent for `objet` since the journal was last cleared.
    std::vector<Evenement> de(QObject* objet, QAccessible::Event type) const {
        std::vector<Evenement> r;
        for (const Evenement& e : evenements)
            if (e.objet == objet && e.type == type)
                r.push_back(e);
        return r;
    }
    // The names an announcement was shown with, in order.
    QStringList annonces() const {
        QStringList r;
        for (const Evenement& e : de(form->annonce(), QAccessible::ObjectShow))
            r << e.nom;
        return r;
    }
    QString annonceLue() const { return nomLu(form->annonce()); }
    void cliquerBoule(const QString& nom) { gestes::cliquerBoule(*form, nom); }
    void tics(int n) {
        for (int i = 0; i < n; ++i)
            form->Timer2Timer();
    }

    std::vector<Evenement> evenements;

private:
    QAccessible::UpdateHandler ancien_ = nullptr;
};

TEST_F(LecteurTest, TheNumberAskedIsInItsLabelsNameAndToldAtOnce) {
    pret(1);
    fakes.random.queued = {7, 3};
    commencer();
    const QString attendu = QStringLiteral("Nombre à placer : 7");
    EXPECT_EQ(nomLu(ui().Label6), attendu);
    const auto noms = de(ui().Label6, QAccessible::NameChanged);
    ASSERT_FALSE(noms.empty());
    EXPECT_EQ(noms.back().nom, attendu);
    EXPECT_EQ(annonces(), QStringList{attendu});
    EXPECT_EQ(annonceLue(), attendu);
    // A notification, seen by nobody: no place on the screen, no click.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form->annonce())->role(),
              QAccessible::Notification);
    EXPECT_EQ(form->annonce()->size(), QSize(1, 1));
    EXPECT_TRUE(form->annonce()->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(LecteurTest, ABeadMovedChangesTheAbacusValueInItsNameAndTheBeadsState) {
    const struct {
        const char* nom;
        int niveau;
        const char* boule;
        const char* valeur; // the name of Label2 afterwards; nullptr: not shown, not told
    } rows[] = {
        {"valeur montrée, unités", 1, "unite3", "Nombre montré par le boulier : 3"},
        {"valeur montrée, dizaines", 1, "dizai7", "Nombre montré par le boulier : 50"},
        {"valeur cachée", 5, "unite2", nullptr},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.nom);
        pret(r.niveau);
        commencer();
        evenements.clear();
        cliquerBoule(QString::fromLatin1(r.boule));
        QWidget* boule = form->trouver(QString::fromLatin1(r.boule));
        const auto nomsBoule = de(boule, QAccessible::NameChanged);
        ASSERT_EQ(nomsBoule.size(), 1u);
        EXPECT_TRUE(nomsBoule[0].nom.endsWith(QStringLiteral(", compte")))
            << nomsBoule[0].nom.toStdString();
        if (r.valeur) {
            EXPECT_EQ(nomLu(ui().Label2), QString::fromUtf8(r.valeur));
            const auto noms = de(ui().Label2, QAccessible::NameChanged);
            ASSERT_EQ(noms.size(), 1u);
            EXPECT_EQ(noms[0].nom, QString::fromUtf8(r.valeur));
            EXPECT_EQ(annonces(), QStringList{QString::fromUtf8(r.valeur)});
        } else {
            EXPECT_TRUE(ui().Label2->isHidden());
            EXPECT_EQ(annonces(), QStringList());
        }
    }
}

TEST_F(LecteurTest, AnAnswerJudgedIsAnnouncedWithTheNextQuestion) {
    pret(1);
    fakes.random.queued = {4, 6, 8};
    commencer();
    evenements.clear();
    // A wrong answer, twice: the same sentence is told each time.
    valider();
    valider();
    EXPECT_EQ(annonces(),
              (QStringList{QStringLiteral("Essaie encore."), QStringLiteral("Essaie encore.")}));
    EXPECT_EQ(de(form->annonce(), QAccessible::Alert).size(), 2u);
    gestes::placer(*form, 4);
    evenements.clear();
    valider();
    EXPECT_EQ(annonces(), QStringList{QStringLiteral("Bien ! Nombre à placer : 6")});
    // The next question alone once more.
    gestes::placer(*form, 6);
    evenements.clear();
    valider();
    EXPECT_EQ(annonces(), QStringList{QStringLiteral("Bien ! Nombre à placer : 8")});
}

TEST_F(LecteurTest, TheWritingLevelsQuestionIsTheBeadsOfEachRod) {
    pret(2);
    fakes.random.queued = {7};
    commencer();
    abacus::Boulier sept;
    sept.afficher(7);
    const QString boules = accessibilite::lireBoulier(sept);
    EXPECT_EQ(annonces(), QStringList{QStringLiteral("Écris le nombre du boulier : ") + boules});
    EXPECT_EQ(ui().Image1->accessibleDescription(), boules);
    // The value box would give the answer: hidden, its name is not read.
    EXPECT_TRUE(ui().Label2->isHidden());
}

TEST_F(LecteurTest, TheBeadsOfEachRodAreCountedWithoutTheirSum) {
    const struct {
        int nombre;
        const char* lu;
    } rows[] = {
        {0, "centaines : aucune boule ; dizaines : aucune boule ; unités : aucune boule"},
        {7, "centaines : aucune boule ; dizaines : aucune boule ; unités : 1 boule de 5 et 2 "
            "boules de 1"},
        {51, "centaines : aucune boule ; dizaines : 1 boule de 5 ; unités : 1 boule de 1"},
        {1500, "centaines : 2 boules de 5 et 5 boules de 1 ; dizaines : aucune boule ; unités : "
               "aucune boule"},
        {349, "centaines : 3 boules de 1 ; dizaines : 4 boules de 1 ; unités : 1 boule de 5 et "
              "4 boules de 1"},
    };
    for (const auto& r : rows) {
        abacus::Boulier b;
        b.afficher(r.nombre);
        EXPECT_EQ(accessibilite::lireBoulier(b), QString::fromUtf8(r.lu)) << r.nombre;
    }
}

TEST_F(LecteurTest, TheSeriesResultIsAnnouncedAndNamesTheEndScreen) {
    pret(1);
    fakes.random.queued = {3};
    commencer();
    gestes::placer(*form, 3);
    valider();
    evenements.clear();
    tics(100);
    ASSERT_FALSE(finMontree().isEmpty());
    const QString resultat = finMontree().replace(QLatin1Char('\n'), QLatin1Char(' '));
    EXPECT_TRUE(resultat.contains(QStringLiteral("Tu as 1 point."))) << resultat.toStdString();
    EXPECT_EQ(annonces(), QStringList{resultat});
    EXPECT_EQ(nomLu(form->ecranFin()), QStringLiteral("Fin de la série : ") + resultat);
}

TEST_F(LecteurTest, TheInstructionNamesItsScreen) {
    pret(1);
    ASSERT_FALSE(consigneMontree().isEmpty());
    EXPECT_EQ(nomLu(form->ecranConsigne()), QStringLiteral("Consigne : ") + consigneMontree());
}

TEST_F(LecteurTest, TheGaugeGivesItsTimeAsAValueAndTellsEachChangeOnce) {
    pret(1);
    commencer();
    JaugeWidget* jauge = ui().gauge;
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(jauge);
    ASSERT_NE(i->valueInterface(), nullptr);
    EXPECT_EQ(i->valueInterface()->maximumValue().toInt(), 100);
    const struct {
        const char* nom;
        std::function<void(TForm1&)> faire;
        int valeurs; // ValueChanged events expected
        int noms;    // NameChanged events expected
    } rows[] = {
        {"un tic", [](TForm1& f) { f.Timer2Timer(); }, 1, 1},
        {"le même score écrit de nouveau", [](TForm1& f) { f.lescore(0); }, 0, 0},
        {"une bonne réponse", [](TForm1& f) { gestes::repondre(f, f.etat().nombreCible); }, 0, 1},
        {"deux tics",
         [](TForm1& f) {
             f.Timer2Timer();
             f.Timer2Timer();
         },
         2, 2},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.nom);
        evenements.clear();
        r.faire(*form);
        const auto valeurs = de(jauge, QAccessible::ValueChanged);
        EXPECT_EQ(int(valeurs.size()), r.valeurs);
        if (!valeurs.empty()) {
            EXPECT_EQ(valeurs.back().valeur.toInt(), form->etat().compteurTemps);
        }
        EXPECT_EQ(int(de(jauge, QAccessible::NameChanged).size()), r.noms);
        EXPECT_EQ(i->valueInterface()->currentValue().toInt(), form->etat().compteurTemps);
    }
}

// The play area's children as a reader walks them.
QList<QObject*> enfantsLus(QWidget* conteneur) {
    QList<QObject*> r;
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(conteneur);
    for (int k = 0; k < i->childCount(); ++k) {
        QAccessibleInterface* enfant = i->child(k);
        EXPECT_EQ(i->indexOfChild(enfant), k);
        r << enfant->object();
    }
    return r;
}

TEST_F(LecteurTest, WhatAScreenInFrontCoversIsNotRead) {
    eleve(QStringLiteral("Zoé"), 1);
    ouvrir();
    QWidget* fond = ui().centralwidget;
    const auto lus = [&] { return enfantsLus(fond); };
    // The welcome screen in front of the play area.
    EXPECT_TRUE(lus().contains(ui().Entree));
    EXPECT_FALSE(lus().contains(ui().Panel2));
    EXPECT_FALSE(lus().contains(ui().gauge));
    // Playing: the welcome screen is hidden, the play area read.
    choisir(QStringLiteral("Zoé"));
    ui().BitBtn1->click();
    form->ecranConsigne()->fermer();
    commencer();
    EXPECT_FALSE(lus().contains(ui().Entree));
    EXPECT_TRUE(lus().contains(ui().Panel2));
    EXPECT_TRUE(lus().contains(ui().gauge));
    EXPECT_TRUE(enfantsLus(ui().Panel2).contains(ui().Label6));
    // The result in front: the play area and the end panel beneath are not read.
    tics(100);
    ASSERT_FALSE(form->ecranFin()->isHidden());
    EXPECT_TRUE(lus().contains(form->ecranFin()));
    EXPECT_TRUE(lus().contains(form->annonce()));
    for (QWidget* w : {static_cast<QWidget*>(ui().Panel2), static_cast<QWidget*>(ui().Fini),
                       static_cast<QWidget*>(ui().gauge)})
        EXPECT_FALSE(lus().contains(w)) << w->objectName().toStdString();
    EXPECT_TRUE(accessibilite::estCache(*ui().Label6));
    EXPECT_FALSE(accessibilite::estCache(*form->ecranFin()->bouton()));
}

// How many times a reader walking down from `depuis` meets `cherche`; every
// child met must give back its parent.
int rencontres(QAccessibleInterface* depuis, QObject* cherche, int profondeur = 0) {
    if (!depuis || profondeur > 40)
        return 0;
    int n = depuis->object() == cherche ? 1 : 0;
    for (int k = 0; k < depuis->childCount(); ++k) {
        QAccessibleInterface* enfant = depuis->child(k);
        if (!enfant)
            continue;
        QAccessibleInterface* parent = enfant->parent();
        EXPECT_TRUE(parent && parent->object() == depuis->object())
            << enfant->text(QAccessible::Name).toStdString();
        n += rencontres(enfant, cherche, profondeur + 1);
    }
    return n;
}

TEST_F(LecteurTest, ThePlayAreaIsReadUnderTheWindowOnce) {
    pret(1);
    commencer();
    QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
    EXPECT_EQ(rencontres(QAccessible::queryAccessibleInterface(form.get()), ui().Label6), 1);
    EXPECT_EQ(rencontres(application, ui().Label6), 1);
    EXPECT_EQ(rencontres(application, ui().centralwidget), 1);
}

} // namespace

namespace {

TEST(NomReglage, NamesTheSettingAndThePupilsChosen) {
    const struct {
        const char* reglage;
        QStringList eleves;
        const char* nom;
    } rows[] = {
        {"Durée des séries", {QStringLiteral("Zoé")}, "Durée des séries de Zoé"},
        {"Niveau", {QStringLiteral("Anaïs")}, "Niveau d'Anaïs"},
        {"Niveau", {QStringLiteral("Élodie")}, "Niveau d'Élodie"},
        {"Niveau", {QStringLiteral("Zoé"), QStringLiteral("Ulysse")}, "Niveau de Zoé et d'Ulysse"},
        {"Niveau",
         {QStringLiteral("Zoé"), QStringLiteral("Léo"), QStringLiteral("Anna")},
         "Niveau de Zoé, de Léo et d'Anna"},
        {"Niveau",
         {QStringLiteral("Zoé"), QStringLiteral("Léo"), QStringLiteral("Anna"),
          QStringLiteral("Bruno")},
         "Niveau des 4 élèves choisis"},
        {"Points pour passer", {}, "Points pour passer (aucun élève choisi)"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(accessibilite::nomReglage(QString::fromUtf8(r.reglage), r.eleves),
                  QString::fromUtf8(r.nom));
}

class ReglagesLusTest : public FormFixture {};

// The name a screen reader gives a list: on Linux, that of the label it has as buddy.
QString nomDeListe(QWidget* liste) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(liste);
    const auto etiquettes = i->relations(QAccessible::Label);
    return etiquettes.isEmpty() ? QStringLiteral("(aucune étiquette)")
                                : etiquettes.first().first->text(QAccessible::Name);
}

TEST_F(ReglagesLusTest, TheValueListIsNamedByItsSettingAndPupilNotByItsValue) {
    for (const char* nom : {"Zoé", "Anaïs"}) {
        eleve(QString::fromUtf8(nom), 3);
        ecrireFichier(QStringLiteral("Eleves/ZRKT1/Param/%1.param").arg(QString::fromUtf8(nom)),
                      "oui\n1\nMaju\n4\n1\n26\n");
    }
    ouvrir();
    fakes.random.queued = {1, 2}; // 13 × 6
    fakes.dialogs.answers.push_back(QStringLiteral("78"));
    ui().MenuItem8->trigger();
    ParametresClasse* t = form->parametresClasse();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(nomDeListe(t->colonne()), QStringLiteral("Réglage"));
    EXPECT_EQ(nomDeListe(t->valeur()),
              t->colonne()->currentText() + QStringLiteral(" (aucun élève choisi)"));
    QTableView* table = t->table();
    const auto selectionner = [&](const QString& nom) {
        table->clearSelection();
        for (int r = 0; r < table->model()->rowCount(); ++r)
            if (table->model()->index(r, 0).data().toString() == nom)
                table->selectRow(r);
    };
    selectionner(QStringLiteral("Zoé"));
    t->colonne()->setCurrentIndex(t->colonne()->findText(QStringLiteral("Durée des séries")));
    EXPECT_EQ(nomDeListe(t->valeur()), QStringLiteral("Durée des séries de Zoé"));
    EXPECT_EQ(t->valeur()->accessibleName(), QStringLiteral("Durée des séries de Zoé"));
    // Another value chosen: the name stays.
    t->valeur()->setCurrentIndex(t->valeur()->count() - 1);
    EXPECT_EQ(nomDeListe(t->valeur()), QStringLiteral("Durée des séries de Zoé"));
    selectionner(QStringLiteral("Anaïs"));
    EXPECT_EQ(nomDeListe(t->valeur()), QStringLiteral("Durée des séries d'Anaïs"));
    t->close();
}

} // namespace
