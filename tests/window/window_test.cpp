// The main window's start settings: every widget of the layout with its
// parent, kind, place, size, text, font, visibility, enabled state, the
// stacking, the tab order, the menu and the timers.
#include "tests/support/formfixture.h"
#include "ui_tform1.h"
#include "window/picturebutton.h"

#include <QAction>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace {

// Selects which font checks a row gets. Defaut skips pixel size, bold and italic, so those columns
// mean nothing there. Sans checks the three but not the family, and Times also checks the family
// the font resolves to.
enum Police { Defaut, Times, Sans };

// One expected widget. The rows are filled by position, so a field added or moved here shifts the
// meaning of every column in the table below.
struct Widget {
    const char* name;
    const char* parent;
    // Compared with inherits(), so the name of a base class also matches and a row need not give
    // the exact class.
    const char* kind;
    // Relative to the parent named in the row, not to the window: Label2 at x 673 is measured from
    // Panel2's left edge.
    QRect geometry;
    const char* text; // nullptr: none to check
    Police police;
    int pixels;
    bool bold;
    bool italic;
    // The widget's own hidden flag, whatever its ancestors do: BitBtn2 is marked shown although
    // its panel Fini starts hidden.
    bool shown;
    // Unlike the hidden flag, isEnabled() also depends on the ancestors, so disabling a panel
    // would fail the rows of everything inside it.
    bool enabled;
    // Opaque black is 0xff000000, so the alpha byte keeps a checked black apart from the 0 that
    // skips the check.
    QRgb couleurTexte; // 0: not checked
};

// clang-format off
const Widget widgets[] = {
    {"gauge", "centralwidget", "JaugeWidget", {792, 24, 87, 458}, nullptr, Defaut, 0, false, false, true, true, 0},
    {"Label1", "centralwidget", "QLabel", {26, 9, 375, 27}, "Tu cliques sur la lettre demandée. ", Times, 21, false, false, false, true, 0xff000000},
    {"Image3", "centralwidget", "PictureButton", {789, 528, 101, 104}, nullptr, Defaut, 0, false, false, true, true, 0},
    {"Panel2", "centralwidget", "Panel", {15, 8, 772, 641}, nullptr, Defaut, 0, false, false, true, true, 0},
    {"Param", "centralwidget", "Panel", {9, 24, 679, 64}, nullptr, Defaut, 0, false, false, false, true, 0},
    {"Fini", "centralwidget", "Panel", {175, 42, 296, 590}, nullptr, Defaut, 0, false, false, false, true, 0},
    {"Entree", "centralwidget", "Panel", {4, 6, 890, 654}, nullptr, Defaut, 0, false, false, true, true, 0},
    {"Button1", "centralwidget", "QPushButton", {800, 496, 75, 25}, "grilles", Defaut, 0, false, false, false, true, 0},
    {"Shape1", "Panel2", "QFrame", {27, 234, 615, 8}, nullptr, Defaut, 0, false, false, true, true, 0},
    {"Image1", "Panel2", "PictureButton", {8, 7, 602, 628}, nullptr, Defaut, 0, false, false, true, true, 0},
    {"Shape2", "Panel2", "QFrame", {617, 205, 144, 65}, nullptr, Defaut, 0, false, false, true, true, 0},
    {"Label2", "Panel2", "QLabel", {673, 200, 42, 77}, "0", Times, 64, false, false, true, true, 0xff000000},
    {"Label6", "Panel2", "QLabel", {673, 80, 42, 77}, "0", Times, 64, false, false, true, true, 0xff800000},
    {"Image2", "Panel2", "PictureButton", {628, 415, 123, 98}, nullptr, Defaut, 0, false, false, false, true, 0},
    {"Label8", "Panel2", "QLabel", {132, 227, 14, 24}, "0", Sans, 19, true, false, false, true, 0xffa00000},
    {"Label9", "Panel2", "QLabel", {301, 227, 14, 24}, "0", Sans, 19, true, false, false, true, 0xffa00000},
    {"Label10", "Panel2", "QLabel", {472, 227, 14, 24}, "0", Sans, 19, true, false, false, true, 0xffa00000},
    {"CommenceImg", "Panel2", "PictureButton", {173, 176, 268, 149}, nullptr, Defaut, 0, false, false, true, true, 0},
    {"BitBtn5", "Panel2", "QPushButton", {612, 530, 154, 80}, "La suite", Times, 30, true, false, false, true, 0xff800000},
    {"Button2", "Panel2", "QPushButton", {612, 536, 154, 68}, "La réponse", Sans, 24, true, false, false, true, 0},
    {"Edit1", "Panel2", "QLineEdit", {617, 328, 143, 76}, "", Times, 56, false, false, true, true, 0xff000080},
    {"Button3", "Panel2", "QPushButton", {612, 430, 154, 68}, "Sortie", Sans, 26, true, false, true, true, 0},
    {"Label3", "Param", "QLabel", {47, 122, 282, 22}, "Nombre de cases de chaques grilles : ", Times, 19, false, false, true, true, 0xff000000},
    {"Label7", "Param", "QLabel", {683, 104, 49, 56}, "16", Times, 48, false, false, true, true, 0xff000000},
    {"BitBtn10", "Param", "QPushButton", {321, 208, 400, 64}, "Enregistrer les nouveaux parametres", Times, 24, false, false, true, true, 0xff800000},
    {"TrackBar1", "Param", "QSlider", {363, 110, 296, 48}, nullptr, Defaut, 0, false, false, true, true, 0},
    {"BitBtn7", "Param", "QPushButton", {88, 224, 208, 30}, "Ne rien enregistrer", Defaut, 0, false, false, true, true, 0},
    {"Panel1", "Param", "Panel", {165, 326, 170, 50}, nullptr, Defaut, 0, false, false, true, true, 0},
    {"BitBtn2", "Fini", "QPushButton", {33, 55, 224, 94}, "Continuer", Times, 21, true, false, true, true, 0xff000000},
    {"BitBtn3", "Fini", "QPushButton", {21, 247, 254, 92}, "Autre joueur", Times, 21, true, false, true, true, 0xff000000},
    {"BitBtn4", "Fini", "QPushButton", {59, 493, 179, 80}, "Quitter", Times, 19, false, true, true, true, 0xff000000},
    {"Label4", "Entree", "QLabel", {88, 423, 46, 18}, "Label4", Defaut, 0, false, false, false, true, 0},
    {"Image6", "Entree", "PictureButton", {365, 333, 61, 67}, nullptr, Defaut, 0, false, false, true, true, 0},
    {"Image4", "Entree", "PictureButton", {4, 2, 127, 127}, nullptr, Defaut, 0, false, false, true, true, 0},
    {"ComboBox1", "Entree", "QComboBox", {36, 331, 324, 69}, nullptr, Times, 48, false, false, true, true, 0},
    {"BitBtn1", "Entree", "QPushButton", {119, 416, 192, 106}, "Jouer", Times, 29, true, false, true, false, 0xff000000},
    {"Edit2", "Entree", "QLineEdit", {138, 133, 288, 33}, "", Times, 19, false, false, true, true, 0xff000000},
    {"Button5", "Entree", "QPushButton", {234, 176, 93, 30}, "Inscrire", Times, 19, true, false, true, true, 0xff000000},
    {"ListBox1", "Entree", "QListView", {454, 19, 427, 535}, nullptr, Defaut, 0, false, false, true, true, 0},
    {"BitBtn6", "Entree", "QPushButton", {559, 574, 243, 66}, "Apprentissage", Times, 23, true, false, true, true, 0xff00ff00},
    {"ListBox2", "Entree", "QListWidget", {324, 448, 100, 80}, nullptr, Defaut, 0, false, false, false, true, 0},
};
// clang-format on

QString texteDe(QWidget* w) {
    // Picture buttons are labels too, so they would take this branch; their rows give nullptr and
    // never ask for a text.
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* b = qobject_cast<QPushButton*>(w))
        return b->text();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    // Other kinds yield an empty string. A row that gives a text for a new kind of widget needs
    // its own branch above, or its text is compared with nothing.
    return {};
}

class WindowTest : public FormFixture {
protected:
    // The override hides the base version, so it is called by hand, before the window is built.
    // Each test, and each row of the table, gets a fresh window.
    void SetUp() override {
        FormFixture::SetUp();
        creerFenetre();
    }
    // Searches the whole tree below the window for the exact name, case included, and gives
    // nullptr when there is none. The tests of trouver() use it as their independent reference.
    QWidget* w(const char* name) { return form->findChild<QWidget*>(QString::fromLatin1(name)); }
    // Draws the widget and its children into an image, even when it is hidden, which lets the
    // tests sample Fini and Param without opening them. The point is in the widget's own
    // coordinates and must lie inside it.
    QRgb pixel(QWidget* widget, QPoint at) { return widget->grab().toImage().pixel(at); }
};

class WidgetStartSettings : public WindowTest, public ::testing::WithParamInterface<Widget> {};

} // namespace

TEST_P(WidgetStartSettings, MatchTheLayout) {
    const Widget& row = GetParam();
    QWidget* widget = w(row.name);
    // Stops this row here when the name is not found, since the lines below dereference the
    // pointer.
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromLatin1(row.parent));
    EXPECT_TRUE(widget->inherits(row.kind)) << widget->metaObject()->className();
    EXPECT_EQ(widget->geometry(), row.geometry);
    // An empty string is still compared, unlike nullptr: Edit1 and Edit2 must start with no text.
    if (row.text) {
        EXPECT_EQ(texteDe(widget), QString::fromUtf8(row.text));
    }
    // isVisible() would be false for every child of a hidden panel, so the explicit flag is read
    // instead.
    EXPECT_EQ(!widget->isHidden(), row.shown);
    EXPECT_EQ(widget->isEnabled(), row.enabled);
    // Style sheet fonts and colours are applied lazily, normally at the first show. Without this
    // call font() and palette() could still return the values from before styling.
    widget->ensurePolished();
    const QFont font = widget->font();
    if (row.police != Defaut) {
        // pixelSize() is -1 for a font sized in points, so this also requires the size to be set
        // in pixels.
        EXPECT_EQ(font.pixelSize(), row.pixels);
        EXPECT_EQ(font.bold(), row.bold);
        EXPECT_EQ(font.italic(), row.italic);
        // QFontInfo reports the face really used on this machine, whereas font.family() would only
        // repeat the name asked for.
        const QString family = QFontInfo(font).family();
        // "Times New Roman" resolves to its metric-compatible face.
        if (row.police == Times) {
            EXPECT_TRUE(family == "Liberation Serif" || family == "Times New Roman")
                << family.toStdString();
        }
    }
    if (row.couleurTexte) {
        // The role is asked of the widget because labels, buttons and fields draw their text with
        // different palette roles. rgb() always has an alpha of 0xff, hence that prefix in the
        // table.
        EXPECT_EQ(widget->palette().color(widget->foregroundRole()).rgb(), row.couleurTexte);
    }
}

// The widget name becomes the test's suffix, so a failure names its widget. Names must stay unique
// and made of letters, digits or underscores, as the test framework requires.
INSTANTIATE_TEST_SUITE_P(Layout, WidgetStartSettings, ::testing::ValuesIn(widgets),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, WindowHasItsCaptionInnerAreaAndColour) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tarvelo CE1"));
    EXPECT_EQ(form->objectName(), QStringLiteral("Form1"));
    // The central widget gets its final size from the main window's layout, which is only certain
    // to have run once the window is shown.
    form->show();
    EXPECT_EQ(form->centralWidget()->size(), QSize(899, 664));
    // Right of the welcome panel, the window's own pale yellow.
    EXPECT_EQ(pixel(form->centralWidget(), {896, 300}), qRgb(0xFF, 0xFF, 0xD0));
}

TEST_F(WindowTest, PanelsShowTheirColours) {
    // The points are chosen to miss the children. Here x 440 falls between Image4, which ends at
    // 131, and ListBox1, which starts at 454. Moving a widget over such a point would fail the
    // test without any colour having changed.
    EXPECT_EQ(pixel(w("Entree"), {440, 10}), qRgb(0xDD, 0xDD, 0xFF));
    EXPECT_EQ(pixel(w("Fini"), {150, 200}), qRgb(0x80, 0xFF, 0x00));
    EXPECT_EQ(pixel(w("Param"), {300, 20}), qRgb(0xD0, 0xD0, 0xFF));
    // In Panel2 this point is (687, 235), under Label2. The label is a sibling, not a child, so it
    // is not drawn into the image and the box's own fill is read.
    EXPECT_EQ(pixel(w("Shape2"), {70, 30}), qRgb(0xDF, 0xFF, 0xFF));
    // Column 0 is the frame's border, black, as opposed to the fill tested just above.
    EXPECT_EQ(pixel(w("Shape2"), {0, 30}), qRgb(0, 0, 0));
    EXPECT_EQ(pixel(w("Shape1"), {300, 4}), qRgb(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(pixel(w("gauge"), {40, 200}), qRgb(0, 255, 255));
}

TEST_F(WindowTest, AnswerFieldTakesFourCharactersCentred) {
    auto* edit = form->ui().Edit1;
    EXPECT_EQ(edit->maxLength(), 4);
    // alignment() also carries a vertical flag, so only the horizontal bit is compared.
    EXPECT_EQ(edit->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    EXPECT_TRUE(form->ui().ComboBox1->isEditable());
    auto* track = form->ui().TrackBar1;
    EXPECT_EQ(track->minimum(), 2);
    EXPECT_EQ(track->maximum(), 10);
    EXPECT_EQ(track->value(), 4);
    EXPECT_EQ(track->pageStep(), 1);
    EXPECT_EQ(track->tickPosition(), QSlider::TicksBothSides);
}

TEST_F(WindowTest, PicturesAreThoseOfTheLayout) {
    struct Row {
        const char* name;
        // The picture's own size, not the widget's: Image1 holds 600 by 630 in a widget of 602 by
        // 628.
        QSize size;
    } rows[] = {{"Image1", {600, 630}}, {"CommenceImg", {269, 150}}, {"Image2", {120, 100}},
                {"Image3", {100, 100}}, {"Image6", {60, 60}},        {"Image4", {126, 126}}};
    for (const Row& r : rows) {
        auto* image = qobject_cast<PictureButton*>(w(r.name));
        // The cast gives null both for a missing widget and for one of another kind, so this
        // covers the two cases.
        ASSERT_NE(image, nullptr) << r.name;
        EXPECT_EQ(image->pixmap().size(), r.size) << r.name;
    }
    for (const char* name : {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4"})
        EXPECT_FALSE(qobject_cast<QPushButton*>(w(name))->icon().isNull()) << name;
    EXPECT_FALSE(w("Image4")->toolTip().isEmpty());
}

// Start-up pays only for what the welcome screen shows: the pictures it
// covers are decoded once it has gone and they are painted.
TEST_F(WindowTest, PicturesBehindTheWelcomeScreenWaitUntilItGoes) {
    const char* derriere[] = {"Image1", "Image3", "CommenceImg"};
    auto decodee = [&](const char* name) {
        // QLabel's own picture: asking the button would decode it.
        return !qobject_cast<QLabel*>(w(name))->QLabel::pixmap().isNull();
    };
    form->show();
    // grab() paints at once, without waiting for the event loop, and painting is what triggers the
    // decoding. A widget fully covered by the welcome panel must not have been decoded by it.
    form->grab();
    for (const char* name : derriere)
        EXPECT_FALSE(decodee(name)) << name;
    // Image4 and Image6 sit on the welcome panel itself. They show that the painting did happen,
    // so the empty pictures above are not due to a window that was never drawn.
    EXPECT_TRUE(decodee("Image4"));
    EXPECT_TRUE(decodee("Image6"));
    w("Entree")->hide();
    // Nothing covers the three pictures any more, so this second painting must decode them.
    form->grab();
    for (const char* name : derriere)
        EXPECT_TRUE(decodee(name)) << name;
    // QLabel::pixmap() is not virtual, so the call through a QLabel pointer reads the stored
    // picture without asking for a decoding. It must be the full-size picture.
    EXPECT_EQ(qobject_cast<QLabel*>(w("Image1"))->pixmap().size(), QSize(600, 630));
}

TEST_F(WindowTest, PanelsStackBackToFrontWithTheWelcomePanelInFront) {
    // Qt keeps sibling widgets in this list in stacking order, the last one in front, so a higher
    // index means nearer to the user. The names compared must be direct children of the central
    // widget, as others give -1.
    const QObjectList& children = form->centralWidget()->children();
    auto at = [&](const char* name) { return children.indexOf(w(name)); };
    EXPECT_LT(at("gauge"), at("Panel2"));
    EXPECT_LT(at("Image3"), at("Panel2"));
    EXPECT_LT(at("Panel2"), at("Param"));
    EXPECT_LT(at("Param"), at("Fini"));
    EXPECT_LT(at("Fini"), at("Entree"));
}

TEST_F(WindowTest, TabOrderFollowsTheLayoutInsideEachPanel) {
    // Only the order inside a group matters. Widgets outside it may come in between, and the order
    // of the groups among themselves is not checked.
    const std::vector<std::vector<const char*>> groupes = {
        {"ComboBox1", "BitBtn1", "Edit2", "Button5", "ListBox1", "BitBtn6", "ListBox2"},
        {"BitBtn2", "BitBtn3", "BitBtn4"},
        {"Edit1", "Button2", "BitBtn5", "Button3"},
    };
    for (const auto& groupe : groupes) {
        // Walk the focus chain from the first and note where each of the group comes.
        std::vector<QString> vus;
        QWidget* courant = w(groupe.front());
        // The focus chain is a ring, so the walk needs a bound in case a name never turns up. The
        // chain also holds widgets that take no focus, so 200 must stay above the number of
        // widgets in the window.
        for (int pas = 0; pas < 200 && vus.size() < groupe.size(); ++pas) {
            // Each name is noted once, at its first meeting. If Button3 came before BitBtn5 in the
            // last group, vus would hold it at index 2 and the comparison below would fail there.
            for (const char* name : groupe)
                if (courant == w(name) && std::find(vus.begin(), vus.end(), name) == vus.end())
                    vus.push_back(QString::fromLatin1(name));
            courant = courant->nextInFocusChain();
        }
        // Guards the indexing below: a walk that ran out of steps leaves vus shorter than the
        // group.
        ASSERT_EQ(vus.size(), groupe.size());
        for (size_t i = 0; i < groupe.size(); ++i)
            EXPECT_EQ(vus[i], QString::fromLatin1(groupe[i]));
    }
}

TEST_F(WindowTest, MenuHasItsExactCaptions) {
    Ui::TForm1& u = form->ui();
    const QList<QAction*> titres = u.MainMenu1->actions();
    // Must stop the test on failure, because the three titles are then read by index.
    ASSERT_EQ(titres.size(), 3);
    EXPECT_EQ(titres[0]->text(), QStringLiteral("&Fichier"));
    EXPECT_EQ(titres[1]->text(), QStringLiteral("&Différencier"));
    EXPECT_EQ(titres[2]->text(), QStringLiteral("&Information"));
    // Lists every action of a menu, including those without text such as separators. They read as
    // "", so the empty entry before "Quitter" is part of the expected order.
    auto textes = [](QMenu* m) {
        QStringList t;
        for (QAction* a : m->actions())
            t << a->text();
        return t;
    };
    EXPECT_EQ(textes(u.MenuItem3),
              (QStringList{"Niveau précédent", "Niveau suivant", "Choisir un  joueur",
                           "Changer de classe", "", "Quitter"}));
    EXPECT_EQ(textes(u.MenuItem7),
              (QStringList{"Paramètres de la classe…", "Compteurs d'ordre", "Sons"}));
    EXPECT_EQ(textes(u.MenuItem1),
              (QStringList{"A propos ...", "Bilan de la classe…", "Données des élèves…"}));
    EXPECT_TRUE(u.MenuItem8->isEnabled());
    // MenuSons is reached through the form, not through the Ui structure like the other entries.
    for (QAction* a : {u.MenuItem5, u.MenuItem9, u.MenuItem6, u.MenuItem4, u.MenuItem10,
                       u.MenuItem2, form->MenuSons})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(form->MenuSons->isCheckable());
    // The entry reflects a stored setting, so this holds only while the test's settings contain no
    // earlier choice to turn the sounds off.
    EXPECT_TRUE(form->MenuSons->isChecked());
}

TEST_F(WindowTest, TimersStartAsTheGameExpects) {
    EXPECT_EQ(form->minuterieTirage().interval(), 123);
    // The interval is set in advance while the timer stays stopped. The same goes for the series
    // timer, which must not run before the pupil clicks the start picture.
    EXPECT_FALSE(form->minuterieTirage().isActive());
    EXPECT_EQ(form->minuterieSerie().interval(), 997);
    EXPECT_FALSE(form->minuterieSerie().isActive());
    // Qt's default coarse timer may drift by about 5 %, some 50 ms on 997 ms, and that would add
    // up over a series.
    EXPECT_EQ(form->minuterieSerie().timerType(), Qt::PreciseTimer);
    EXPECT_EQ(form->minuterieHorloge().interval(), 1000);
    // The only one of the three that already runs when the window has just been built.
    EXPECT_TRUE(form->minuterieHorloge().isActive());
}

TEST_F(WindowTest, FindsAWidgetByNameInAnyCase) {
    EXPECT_EQ(form->trouver(QStringLiteral("label2")), w("Label2"));
    EXPECT_EQ(form->trouver(QStringLiteral("LABEL2")), w("Label2"));
    // An unknown name gives nullptr, not an exception, so callers of trouver() must test the
    // result.
    EXPECT_EQ(form->trouver(QStringLiteral("nothing")), nullptr);
    EXPECT_EQ(form->trouverComme<QLabel>(QStringLiteral("label8")), form->ui().Label8);
}

TEST_F(WindowTest, ConvertingAWidgetToAnotherKindRaisesAnError) {
    // Label2 exists but is a QLabel. A wrong kind raises an exception where a plain cast would
    // hand back a null pointer.
    EXPECT_THROW(form->trouverComme<QPushButton>(QStringLiteral("Label2")), WidgetKindError);
}
