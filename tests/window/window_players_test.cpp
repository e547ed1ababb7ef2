// Pupils through the main window: registration, choosing a pupil, "Jouer",
// and every way a series ends with its line saved at most once.
#include "players/fiche.h"
#include "players/journal.h"
#include "players/stockage.h"
#include "tests/support/cas.h"
#include "tests/support/fichesexemple.h"
#include "tests/support/formfixture.h"
#include "tests/support/gestes.h"
#include "tests/support/immuable.h"
#include "tests/support/repertoire_temporaire.h"
#include "ui_tform1.h"
#include "window/vueechelle.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QDirIterator>
#include <QFileInfo>
#include <QFontInfo>
#include <QGraphicsProxyWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTest>
#include <QTimer>

#include <unistd.h>
#include <vector>

namespace {

// The whole record of a pupil just registered, byte for byte: 4 bytes for "*_*" and its newline, 2
// for the level line, 17 for the title line, where é takes two bytes. That makes the 23 the
// registration test checks.
const QByteArray ficheInscrite("*_*\n1\nTes r\xC3\xA9sultats :\n");
// Six lines that serve twice: as Léo's parameters file, and as the start of the file expected for
// a new pupil, which then gets one more "image=" line.
const QByteArray parametres("oui\n1\nMaju\n4\n1\n26\n");
const QString placer = QStringLiteral("Place correctement les boules du boulier");
const QString ecrireNombre = QStringLiteral("Écris le nombre représenté.");
const QString finDeSerie = QStringLiteral("C'est fini pour cette fois.");

// Odd levels ask the pupil to place the beads and even levels ask for the number to be written, so
// level 3 gives `placer` and level 24 gives `ecrireNombre`. Pass the level really played: a record
// at 30 is played as 24.
QString consigne(int niveau) {
    return niveau % 2 != 0 ? placer : ecrireNombre;
}

// The caption is compared whole, so the leading space and the final full stop count. The level in
// it is the one read from the record, which can lie outside 1 to 24 until "Jouer" is clicked.
QString titre(const QString& nom, int niveau) {
    return QStringLiteral(" Savoir utiliser un boulier. Tu es ") + nom +
           QStringLiteral(" et tu joues au niveau ") + QString::number(niveau) + QLatin1Char('.');
}

// A record with its line 2 set to `niveau` and nothing else changed.
QByteArray auNiveau(const QByteArray& fiche, int niveau) {
    const qsizetype debut = fiche.indexOf('\n') + 1;
    const qsizetype fin = fiche.indexOf('\n', debut);
    return "Ton niveau :\n" + QByteArray::number(niveau) + fiche.mid(fin);
}

// Every entry below the working directory with its bytes.
QMap<QString, QByteArray> disque() {
    // A map sorted by path, so two snapshots compare equal whatever order the file system lists
    // its entries in.
    QMap<QString, QByteArray> entrees;
    // Hidden entries are asked for because the program's work folder, ".tarvelo", starts with a
    // dot. Links to folders are listed but not entered, since the iterator is not told to follow
    // them.
    QDirIterator it(QStringLiteral("."),
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString chemin = it.next();
        // Folders get a fixed marker instead of bytes, so a folder created or removed shows up as
        // a difference even when it is empty.
        entrees[chemin] = QFileInfo(chemin).isDir() ? QByteArray("<dossier>") : lire(chemin);
    }
    return entrees;
}

// One line per entry, so that a difference reads as a file and its bytes.
QStringList enLignes(const QMap<QString, QByteArray>& entrees) {
    // Newlines become a visible sign so that a record of several lines stays on one line of the
    // failure message. The map's order is kept, so the lists of two snapshots line up.
    QStringList lignes;
    for (auto it = entrees.cbegin(); it != entrees.cend(); ++it)
        lignes << it.key() + QStringLiteral(" = ") +
                      QString::fromUtf8(it.value()).replace(QLatin1Char('\n'), QStringLiteral("⏎"));
    return lignes;
}

// What the welcome screen shows and what the window holds of the pupil.
QStringList etatFenetre(TForm1& f) {
    // The tests use `isHidden()` rather than `isVisible()` because a window that was created but
    // not shown has no visible widgets, while `isHidden()` still tells which panels were put away.
    Ui::TForm1& u = f.ui();
    QStringList roster;
    for (int i = 0; i < u.ComboBox1->count(); ++i)
        roster << u.ComboBox1->itemText(i);
    // These are the raw lines of the record, taken from `modeleFiche()`. The list box on the
    // welcome screen has a model of its own with the child's wording, which the Progres tests read
    // instead.
    QStringList liste;
    for (int i = 0; i < f.modeleFiche()->rowCount(); ++i)
        liste << f.modeleFiche()->index(i, 0).data().toString();
    // The order of these entries is part of the contract: the registration test compares them with
    // a list written out in the same order. Flags come out as 0 or 1, so a chosen pupil reads
    // "choisi=1". The text of the registration field is included, so fill that field before taking
    // a snapshot meant to stay equal.
    return {QStringLiteral("joueur=") + f.etat().joueur,
            QStringLiteral("choisi=") + QString::number(f.etat().joueurChoisi),
            QStringLiteral("niveau=") + QString::number(f.etat().niveau),
            QStringLiteral("titre=") + f.windowTitle(),
            QStringLiteral("roster=") + roster.join(QLatin1Char('|')),
            QStringLiteral("texte=") + u.ComboBox1->currentText(),
            QStringLiteral("liste=") + liste.join(QLatin1Char('|')),
            QStringLiteral("jouer=") + QString::number(u.BitBtn1->isEnabled()),
            QStringLiteral("entree=") + QString::number(!u.Entree->isHidden()),
            QStringLiteral("commence=") + QString::number(!u.CommenceImg->isHidden()),
            QStringLiteral("fini=") + QString::number(!u.Fini->isHidden()),
            QStringLiteral("minuterie=") + QString::number(f.minuterieSerie().isActive()),
            QStringLiteral("edit2=") + u.Edit2->text()};
}

// Short gestures shared by the fixtures below. They go through the widgets where a pupil would
// type or click, and call the form's handlers directly for the start picture and the timer, so no
// test waits for real time.
class FenetreEleves : public FormFixture {
protected:
    // A name typed into the roster box.
    void choisir(const QString& nom) { form->ui().ComboBox1->setEditText(nom); }
    // Setting the text and clicking is enough for both outcomes: an accepted name becomes the
    // current pupil and empties the field, while a refused one stays in the field with the reason
    // shown under it.
    void inscrire(const QString& nom) {
        form->ui().Edit2->setText(nom);
        form->ui().Button5->click();
    }
    void commencer() {
        form->proteger([this] { form->CommenceImgClick(); });
    }
    // One hundred ticks end a series. At the 1137 ms interval of the first levels that would take
    // about 114 seconds, so the handler is called by hand. The series must have been started first
    // by `commencer()`.
    void finirSerie() {
        for (int i = 0; i < 100; ++i)
            form->proteger([this] { form->Timer2Timer(); });
    }
    // The state between "Jouer" and the click on the start picture: the instruction is shown and
    // the welcome panel gone, but the series timer does not run yet. `niveau` must be the level
    // about to be played, since it selects the instruction expected.
    void attendreEcranDepart(int niveau) {
        EXPECT_FALSE(form->ui().CommenceImg->isHidden());
        EXPECT_TRUE(form->ui().Entree->isHidden());
        EXPECT_FALSE(form->ui().BitBtn1->isEnabled());
        EXPECT_FALSE(form->minuterieSerie().isActive());
        EXPECT_EQ(consigneMontree(), consigne(niveau));
    }
};

} // namespace

// ---- Start ----

// Guards against the start-up clean-up removing files wherever a work folder
// that is a link leads.
TEST_F(FenetreEleves, AWorkFolderLinkedOutOfTheClassIsLeftAloneAndTheBoxNamesIt) {
    // A name and an age the clean-up takes for a file left by a stopped copy.
    const QString vieux = QStringLiteral("ailleurs/poste.1.ab.tmp");
    // The file lives outside the class folder and is reached through the link made below. It
    // stands for somebody else's file that happens to look like a leftover.
    ecrireFichier(vieux, "ne pas effacer\n");
    QFile f(vieux);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // The time is moved back an hour on the open file, after its content was written, because a
    // later write would make it recent again and the clean-up would then have no reason to touch
    // it.
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                              QFileDevice::FileModificationTime));
    f.close();
    eleve(QStringLiteral("Zoé"), 3);
    // A relative link is resolved from the folder that holds it: from ./Eleves/ZRKT1,
    // "../../ailleurs" leads back to the folder made at the top of the working directory.
    ASSERT_TRUE(
        QFile::link(QStringLiteral("../../ailleurs"), QStringLiteral("./Eleves/ZRKT1/.tarvelo")));

    // The clean-up runs while the window is being created, so the link and the old file have to be
    // in place before this call.
    creerFenetre();

    ASSERT_EQ(fakes.dialogs.errors.size(), 1);
    EXPECT_TRUE(fakes.dialogs.errors[0].contains(QStringLiteral("« ./Eleves/ZRKT1/.tarvelo/ »")))
        << fakes.dialogs.errors[0].toStdString();
    EXPECT_EQ(lireFichier(vieux), "ne pas effacer\n");
    // The game starts all the same, the roster filled.
    EXPECT_EQ(form->ui().ComboBox1->count(), 1);
    EXPECT_EQ(form->ui().ComboBox1->itemText(0), QStringLiteral("Zoé"));
}

// ---- Registration ----

class Inscription : public FenetreEleves {
protected:
    // Léo is written before the window is created, so that the roster filled at the start holds
    // him. He is then chosen, so each test begins with a pupil loaded and a refused registration
    // has a real state to leave alone.
    void SetUp() override {
        FenetreEleves::SetUp();
        ecrireFichier(fiche(QStringLiteral("Léo")), ficheAuNiveau(5));
        ecrireFichier(QStringLiteral("./Eleves/ZRKT1/Param/Léo.param"), parametres);
        creerFenetre();
        choisir(QStringLiteral("Léo"));
    }
};

TEST_F(Inscription, RegisteringANameWritesBothFilesAndLoadsTheNewPupil) {
    inscrire(QStringLiteral("Zoé"));

    EXPECT_EQ(lireFichier(fiche(QStringLiteral("Zoé"))), ficheInscrite);
    EXPECT_EQ(ficheInscrite.size(), 23);
    // The six lines, then the first picture nobody in the class has (Léo has none).
    EXPECT_EQ(lireFichier(QStringLiteral("./Eleves/ZRKT1/Param/Zoé.param")),
              parametres + "image=chat\n");
    // Listed in the order of `etatFenetre()`. The new pupil is at once the current one, at level
    // 1, with "Jouer" enabled and the welcome panel still up: registering does not start a series.
    const QStringList attendu{QStringLiteral("joueur=Zoé"),
                              QStringLiteral("choisi=1"),
                              QStringLiteral("niveau=1"),
                              QStringLiteral("titre=") + titre(QStringLiteral("Zoé"), 1),
                              QStringLiteral("roster=Léo|Zoé"),
                              QStringLiteral("texte=Zoé"),
                              QStringLiteral("liste=*_*|1|Tes résultats :"),
                              QStringLiteral("jouer=1"),
                              QStringLiteral("entree=1"),
                              QStringLiteral("commence=1"),
                              QStringLiteral("fini=0"),
                              QStringLiteral("minuterie=0"),
                              QStringLiteral("edit2=")}; // emptied, ready for the next name
    EXPECT_EQ(etatFenetre(*form), attendu);
    EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
    EXPECT_TRUE(fakes.dialogs.errors.isEmpty());
}

// Guards against registration replacing a file wherever a parameters folder
// that is a link leads, and against the record it leaves without parameters.
TEST_F(Inscription, AParametersFolderLinkedOutOfTheClassIsRefusedNamingIt) {
    // The file outside bears the very name that registering Zoé would write, so following the link
    // would replace these bytes.
    ecrireFichier(QStringLiteral("ailleurs/Zoé.param"), "ne pas toucher\n");
    // The real folder has to go first, because a link cannot be made where an entry of that name
    // exists.
    ASSERT_TRUE(QDir(QStringLiteral("./Eleves/ZRKT1/Param")).removeRecursively());
    ASSERT_TRUE(
        QFile::link(QStringLiteral("../../ailleurs"), QStringLiteral("./Eleves/ZRKT1/Param")));

    inscrire(QStringLiteral("Zoé"));

    // A single box carries both facts, the folder refused and the registration cancelled, which is
    // why the two texts are looked for in the same message.
    ASSERT_EQ(fakes.dialogs.errors.size(), 1);
    EXPECT_TRUE(fakes.dialogs.errors[0].contains(QStringLiteral("« ./Eleves/ZRKT1/Param/ »")))
        << fakes.dialogs.errors[0].toStdString();
    EXPECT_EQ(lireFichier(QStringLiteral("ailleurs/Zoé.param")), "ne pas toucher\n");
    // The listing is compared whole, so a temporary file left beside the old one through the link
    // would fail the test too.
    EXPECT_EQ(QDir(QStringLiteral("ailleurs")).entryList(QDir::Files), QStringList{"Zoé.param"});
    // Nor a record without its parameters: the registration is all or nothing.
    EXPECT_FALSE(QFileInfo::exists(fiche(QStringLiteral("Zoé"))));
    EXPECT_TRUE(
        fakes.dialogs.errors[0].contains(QStringLiteral("L'inscription de Zoé est annulée.")))
        << fakes.dialogs.errors[0].toStdString();
}

// A single click has to keep the text, since it is how the pupil puts the cursor inside a name to
// correct it. The single click comes first, while there is still text to lose.
TEST_F(Inscription, ADoubleClickEmptiesTheRegistrationFieldAndASingleClickDoesNot) {
    QLineEdit* champ = form->ui().Edit2;
    champ->setText(QStringLiteral("Léa"));
    QTest::mouseClick(champ, Qt::LeftButton);
    EXPECT_EQ(champ->text(), QStringLiteral("Léa"));
    QTest::mouseDClick(champ, Qt::LeftButton);
    EXPECT_EQ(champ->text(), QString());
}

// One refused name. `cas` becomes part of the test's name, so it must be unique in the suite and
// made of letters, digits or underscores. `PrintTo` makes a failure show that name instead of the
// raw members.
struct NomRefuse {
    const char* cas;
    QString nom;
    QString message; // under the registration field
    friend void PrintTo(const NomRefuse& n, std::ostream* os) { *os << n.cas; }
};

class InscriptionRefusee : public Inscription, public ::testing::WithParamInterface<NomRefuse> {
protected:
    // The label is looked up by its object name, which gives null if the name changes. The tests
    // therefore check the pointer before they read the text.
    QLabel* message() const { return form->findChild<QLabel*>(QStringLiteral("messageNom")); }
};

// The cases also fix which reason a name gets: "Param" counts as a name already taken, while
// ".tarvelo" is reserved, and a name made of spaces is treated as nothing typed.
const QString vide = QStringLiteral("Écris d'abord un prénom.");
const QString existe = QStringLiteral("Ce prénom existe déjà.");
const QString reserve = QStringLiteral("Ce prénom est réservé ou contient « / ».");
const QString invisible = QStringLiteral("Ce prénom contient un caractère invisible.");
const QString tropLong = QStringLiteral("Ce prénom est trop long.");

// A refusal must have no effect beyond the message under the field. The test takes a snapshot of
// the disk and of the window, clicks the button, and compares both again, so a file half written
// or a roster entry added would show.
TEST_P(InscriptionRefusee, LeavesTheDiskAndTheWindowAsTheyWere) {
    // Typed before the snapshots because `etatFenetre()` includes this field. It also checks that
    // a refused name stays there for the pupil to correct.
    form->ui().Edit2->setText(GetParam().nom);
    const QMap<QString, QByteArray> avant = disque();
    const QStringList fenetre = etatFenetre(*form);

    ASSERT_NE(message(), nullptr);
    EXPECT_EQ(message()->text(), QString());

    form->ui().Button5->click();

    EXPECT_EQ(enLignes(disque()), enLignes(avant));
    EXPECT_EQ(etatFenetre(*form), fenetre);
    EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
    EXPECT_TRUE(fakes.dialogs.errors.isEmpty());
    // Said under the field, and to a screen reader.
    EXPECT_EQ(message()->text(), GetParam().message);
    EXPECT_EQ(message()->accessibleName(), GetParam().message);
    EXPECT_EQ(form->ui().Edit2->accessibleDescription(), GetParam().message);
}

// The life of the message: a refusal puts it up, the next key typed in the field takes it down,
// and after a second refusal a successful registration leaves none behind.
TEST_F(Inscription, TheRefusalsMessageGoesOnceTheFieldIsEditedOrANameIsRegistered) {
    QLabel* message = form->findChild<QLabel*>(QStringLiteral("messageNom"));
    ASSERT_NE(message, nullptr);
    inscrire(QStringLiteral("léo"));
    EXPECT_EQ(message->text(), QStringLiteral("Ce prénom existe déjà."));
    // Readable: dark red, on the welcome screen, below the field, above the roster.
    form->show();
    // Polishing applies the style to the label, so the colour and font size read below are those
    // the pupil sees.
    message->ensurePolished();
    EXPECT_TRUE(message->isVisibleTo(form->ui().Entree));
    EXPECT_EQ(message->palette().color(QPalette::WindowText), QColor(0x8B, 0, 0));
    EXPECT_GE(message->font().pixelSize(), 16);
    // `bottom()` is the last row of pixels inside a rectangle, so these strict comparisons mean
    // that the label touches neither the button above nor the roster below.
    EXPECT_GT(message->y(), form->ui().Button5->geometry().bottom());
    EXPECT_LT(message->geometry().bottom(), form->ui().ComboBox1->y());
    QTest::keyClick(form->ui().Edit2, Qt::Key_A);
    EXPECT_EQ(message->text(), QString());
    EXPECT_EQ(form->ui().Edit2->accessibleDescription(), QString());

    // The second letter is a Cyrillic o that looks like the Latin one. Which refusal it gets does
    // not matter here, only that a message is up again before the good name is registered.
    inscrire(QStringLiteral("Z\u043Eé"));
    EXPECT_FALSE(message->text().isEmpty());
    inscrire(QStringLiteral("Zoé"));
    EXPECT_EQ(message->text(), QString());
    EXPECT_EQ(form->etat().joueur, QStringLiteral("Zoé"));
}

// The length limit falls on the path "./Eleves/ZRKT1/Param/" + name + ".param", which adds 21 + 6
// = 27 bytes to the name. A name of 229 bytes gives 256 and is refused, and 115 accented letters
// take 230 bytes and give 257.
INSTANTIATE_TEST_SUITE_P(
    Noms, InscriptionRefusee,
    ::testing::Values(
        NomRefuse{"vide", QString(), vide}, NomRefuse{"uneEspace", QStringLiteral(" "), vide},
        NomRefuse{"invite", QStringLiteral("Inscrire nouveau joueur ici."),
                  QStringLiteral("Écris un prénom à la place de ce texte.")},
        NomRefuse{"dejaInscrit", QStringLiteral("Léo"), existe},
        NomRefuse{"dossierDesParametres", QStringLiteral("Param"), existe},
        NomRefuse{"barreOblique", QStringLiteral("a/b"), reserve},
        NomRefuse{"point", QStringLiteral("."), reserve},
        NomRefuse{"deuxPoints", QStringLiteral(".."), reserve},
        // Nothing left once trimmed.
        NomRefuse{"deuxEspaces", QStringLiteral("  "), vide},
        // The same pupil as Léo: another form of é, another case, spaces.
        NomRefuse{"dejaInscritEnFormeD", QStringLiteral("Le\u0301o"), existe},
        NomRefuse{"dejaInscritEnMinuscules", QStringLiteral("léo"), existe},
        NomRefuse{"dejaInscritAvecEspaces", QStringLiteral(" Léo "), existe},
        NomRefuse{"dossierDesParametresEnMinuscules", QStringLiteral("param"), existe},
        NomRefuse{"dossierDeTravail", QStringLiteral(".tarvelo"), reserve},
        NomRefuse{"espaceSansLargeur", QStringLiteral("Lé\u200Bo"), invisible},
        NomRefuse{"inversionDuSens", QStringLiteral("\u202Eoél"), invisible},
        NomRefuse{"tabulation", QStringLiteral("L\téo"), invisible},
        // Léo once more, to the eye.
        NomRefuse{"brailleSansPoint", QStringLiteral("Léo\u2800"), invisible},
        NomRefuse{"pleineChasse", QStringLiteral("\uFF2Cé\uFF4F"), existe},
        NomRefuse{"eCyrillique", QStringLiteral("L\u0435o"),
                  QStringLiteral("Ce prénom mélange des alphabets qui se ressemblent.")},
        // The parameters path would be 256 bytes.
        NomRefuse{"nomDe229Octets", QString(229, QLatin1Char('x')), tropLong},
        // 115 letters but 230 bytes: the limit counts bytes.
        NomRefuse{"nomDe230OctetsAccentues", QString(115, QChar(0xE9)), tropLong}),
    [](const auto& info) { return std::string(info.param.cas); });

struct NomAccepte {
    const char* cas;
    QString nom;
    QString inscrit; // the name registered; empty: as typed
    friend void PrintTo(const NomAccepte& n, std::ostream* os) { *os << n.cas; }
};

class InscriptionAcceptee : public Inscription, public ::testing::WithParamInterface<NomAccepte> {};

// What is typed and what is stored can differ, so everything is checked under the stored form:
// both files, the roster, the box, the caption and the state must agree on one spelling.
TEST_P(InscriptionAcceptee, RegistersTheNameInItsOneForm) {
    const QString nom = GetParam().inscrit.isEmpty() ? GetParam().nom : GetParam().inscrit;
    inscrire(GetParam().nom);

    EXPECT_EQ(lireFichier(fiche(nom)), ficheInscrite);
    EXPECT_EQ(lireFichier(QStringLiteral("./Eleves/ZRKT1/Param/") + nom + QStringLiteral(".param")),
              parametres + "image=chat\n");
    QStringList roster;
    for (int i = 0; i < form->ui().ComboBox1->count(); ++i)
        roster << form->ui().ComboBox1->itemText(i);
    EXPECT_TRUE(roster.contains(nom));
    EXPECT_EQ(form->ui().ComboBox1->currentText(), nom);
    EXPECT_EQ(form->etat().joueur, nom);
    EXPECT_TRUE(form->etat().joueurChoisi);
    EXPECT_EQ(form->etat().niveau, 1);
    EXPECT_EQ(form->windowTitle(), titre(nom, 1));
    EXPECT_TRUE(form->ui().BitBtn1->isEnabled());
    EXPECT_TRUE(form->ui().Edit2->text().isEmpty()) << "ready for the next name";
    // The class folder is compared whole. For "Zoe" with a combining accent it must hold "Zoé"
    // once and no second record under the typed form, nor any leftover file.
    QStringList attendues{".tarvelo", "Léo", "Param", nom};
    // The new name falls in a different place from case to case ("null" comes after "Param" but
    // "Zoé" before "null"), so the list is sorted rather than written in order.
    attendues.sort();
    EXPECT_EQ(entrees(QStringLiteral("./Eleves/ZRKT1")), attendues);
    EXPECT_TRUE(fakes.dialogs.errors.isEmpty());
}

// The longest names accepted come to exactly 228 + 27 = 255 bytes of parameters path: 228 plain
// letters, or 114 accented letters of two bytes each. One plain letter more belongs to the refused
// cases above.
INSTANTIATE_TEST_SUITE_P(
    Noms, InscriptionAcceptee,
    ::testing::Values(
        NomAccepte{"espacesAuxDeuxBouts", QStringLiteral(" Zoé "), QStringLiteral("Zoé")},
        // Typed with a combining accent, stored with the one letter é.
        NomAccepte{"formeD", QStringLiteral("Zoe\u0301"), QStringLiteral("Zoé")},
        NomAccepte{"inviteEnMinuscules", QStringLiteral("inscrire nouveau joueur ici."), {}},
        NomAccepte{"null", QStringLiteral("null"), {}},
        // Both paths are exactly 255 bytes.
        NomAccepte{"nomDe228Octets", QString(228, QLatin1Char('x')), {}},
        NomAccepte{"nomDe228OctetsAccentues", QString(114, QChar(0xE9)), {}}),
    [](const auto& info) { return std::string(info.param.cas); });

// ---- Choosing a pupil and "Jouer" ----

class Choix : public FenetreEleves {
protected:
    // The window is left for each test to create, because several of them add records of their
    // own, which have to exist before it opens. Level 7 differs from the starting level 1, so a
    // level left over from Léo can be recognised.
    void SetUp() override {
        FenetreEleves::SetUp();
        ecrireFichier(fiche(QStringLiteral("Léo")),
                      "Ton niveau :\n7\nTes r\xC3\xA9sultats :\n1-3-24->Niveau 6 : 22 points.\n");
    }
};

TEST_F(Choix, PickingAPupilLoadsTheLevelAndTheLinesOfTheRecord) {
    creerFenetre();
    form->ui().ComboBox1->setCurrentIndex(form->ui().ComboBox1->findText(QStringLiteral("Léo")));

    EXPECT_EQ(form->etat().joueur, QStringLiteral("Léo"));
    EXPECT_EQ(form->etat().niveau, 7);
    QStringList liste;
    for (int i = 0; i < form->modeleFiche()->rowCount(); ++i)
        liste << form->modeleFiche()->index(i, 0).data().toString();
    EXPECT_EQ(liste, (QStringList{"Ton niveau :", "7",
                                  "Tes résultats :", "1-3-24->Niveau 6 : 22 points."}));
    EXPECT_EQ(form->lignesJoueur(), liste);
    EXPECT_EQ(form->windowTitle(), titre(QStringLiteral("Léo"), 7));
    EXPECT_TRUE(form->ui().BitBtn1->isEnabled());
}

// Typing goes through names that do not exist yet, so an unknown name is no error here. The state
// follows the text and the list empties, but the level, the caption and the button keep what the
// last readable record gave them.
TEST_F(Choix, ATypedNameWithoutRecordEmptiesTheListAndLeavesJouerAsItWas) {
    creerFenetre();
    choisir(QStringLiteral("Lé"));
    EXPECT_EQ(form->etat().joueur, QStringLiteral("Lé"));
    EXPECT_TRUE(form->etat().joueurChoisi);
    EXPECT_FALSE(form->ui().BitBtn1->isEnabled());

    // Léo is loaded first so that there is something to keep: after "Léon" is typed the level is
    // still 7, the caption still names Léo and "Jouer" is still enabled. The click at the end
    // shows that the enabled button alone does not start a series.
    choisir(QStringLiteral("Léo"));
    const QString titreLeo = form->windowTitle();
    choisir(QStringLiteral("Léon"));
    EXPECT_EQ(form->etat().joueur, QStringLiteral("Léon"));
    EXPECT_EQ(form->ui().ListBox1->model()->rowCount(), 0);
    EXPECT_TRUE(form->lignesJoueur().isEmpty());
    EXPECT_TRUE(form->ui().BitBtn1->isEnabled());
    EXPECT_EQ(form->etat().niveau, 7);
    EXPECT_EQ(form->windowTitle(), titreLeo);

    // "Jouer" then starts nothing: no instruction, the welcome panel stays.
    form->ui().BitBtn1->click();
    EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
    EXPECT_FALSE(form->ui().Entree->isHidden());
    EXPECT_FALSE(form->minuterieSerie().isActive());
}

// "Jouer" for a name that is not registered did nothing at all: it now says,
// big and just above the roster, that the name is not registered and how to
// register.
struct CasNomInconnu {
    const char* nom;
    const char* tape;
    const char* debut; // the message's first sentence
};

// The name is quoted without the spaces typed around it, between no-break spaces that keep the
// marks on the same line as the name. With nothing typed there is no name to quote, so the first
// sentence is another one.
const CasNomInconnu casNomsInconnus[] = {
    {"aNameNotRegistered", "Léon", "Le prénom «\u00A0Léon\u00A0» n'est pas dans la liste."},
    {"spacesAround", "  Théo ", "Le prénom «\u00A0Théo\u00A0» n'est pas dans la liste."},
    {"nothingTyped", "", "Choisis ton prénom dans la liste."},
};

class NomInconnu : public Choix, public ::testing::WithParamInterface<CasNomInconnu> {};

TEST_P(NomInconnu, JouerSaysItBesideTheRosterAndHowToRegister) {
    const CasNomInconnu& c = GetParam();
    creerFenetre();
    choisir(QStringLiteral("Léo")); // "Jouer" enabled by a pupil with a record
    choisir(QString::fromUtf8(c.tape));
    form->ui().BitBtn1->click();
    EXPECT_FALSE(form->ui().Entree->isHidden());
    EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
    // The label is the one that shows registration refusals, so the two uses replace each other's
    // text.
    auto* message = form->findChild<QLabel*>(QStringLiteral("messageNom"));
    ASSERT_NE(message, nullptr);
    message->ensurePolished();
    EXPECT_EQ(message->text(),
              QString::fromUtf8(c.debut) +
                  QStringLiteral(" Pour t'inscrire, écris ton prénom dans la case du haut, puis "
                                 "appuie sur «\u00A0Inscrire\u00A0»."));
    // Big, shown whole, and next to the roster.
    EXPECT_GE(QFontInfo(message->font()).pixelSize(), 24);
    // The height the wrapped text needs at this width has to fit in the label, otherwise the last
    // line of the advice would be cut off.
    EXPECT_LE(message->heightForWidth(message->width()), message->height());
    const QRect liste = form->ui().ComboBox1->geometry();
    // The two checks together keep the gap between 0 and 12 pixels: close enough to be read with
    // the roster, without covering it.
    EXPECT_LE(liste.top() - message->geometry().bottom(), 12);
    EXPECT_GE(liste.top(), message->geometry().bottom());
    // Choosing a registered name takes it away.
    choisir(QStringLiteral("Léo"));
    EXPECT_TRUE(message->text().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Noms, NomInconnu, ::testing::ValuesIn(casNomsInconnus), cas::nomDuCas);

// With eleven pupils the drop-down list ran off the screen in small letters.
struct CasListeLongue {
    const char* nom;
    QSize fenetre;
};

const CasListeLongue casListesLongues[] = {
    {"netbook", QSize(1024, 600 - 27)},
    {"fullHd", QSize(1920, 1080 - 28)},
};

class ListeLongue : public FenetreEleves, public ::testing::WithParamInterface<CasListeLongue> {};

TEST_P(ListeLongue, FitsThePlayAreaInBigLettersScrollsAndTakesKeys) {
    QStringList noms;
    // Padding to two digits makes the alphabetical order follow the numbers, "Élève 02" before
    // "Élève 11", so the last name written is also the last row of the list. The key presses below
    // count on it.
    for (int i = 1; i <= 11; ++i)
        noms << QStringLiteral("Élève %1").arg(i, 2, 10, QLatin1Char('0'));
    for (const QString& n : noms)
        ecrireFichier(fiche(n), "*_*\n1\nTes r\xC3\xA9sultats :\n");
    ouvrir();
    form->resize(GetParam().fenetre);
    // The resize has to be handled before anything is measured, since the scale read below depends
    // on the size the window really took.
    QCoreApplication::processEvents();
    QComboBox* liste = form->ui().ComboBox1;
    ASSERT_EQ(liste->count(), 11);
    liste->showPopup();
    QCoreApplication::processEvents();
    QAbstractItemView* vue = liste->view();
    ASSERT_TRUE(vue->isVisible());
    // The whole list lies inside the play area shown (design coordinates).
    QWidget* boite = vue->window();
    // When the play area is drawn through a graphics scene, the drop-down gets a proxy there and
    // its place is read from the scene. Without a proxy the place is worked out from the central
    // widget. Both give design coordinates, comparable with `place`.
    QGraphicsProxyWidget* proxy = boite->graphicsProxyWidget();
    const QRectF place(QPointF(0, 0), TForm1::tailleDessin());
    const QRectF occupe =
        proxy ? proxy->sceneBoundingRect()
              : QRectF(boite->mapTo(form->ui().centralwidget, QPoint(0, 0)), boite->size());
    EXPECT_TRUE(place.contains(occupe)) << occupe.top() << " " << occupe.bottom();
    // Letters at least 24 pixels tall on the screen.
    EXPECT_GE(QFontInfo(vue->font()).pixelSize() * form->vue()->echelle(), 24.0);
    // Widget sizes are in design units, so they are multiplied by the scale to get pixels on the
    // screen. At a scale of 0.5, for example, a row would have to be 60 units tall to reach 30.
    EXPECT_GE(vue->sizeHintForRow(0) * form->vue()->echelle(), 30.0);
    // Not every name fits: the list scrolls, by a bar a finger can hold.
    EXPECT_GT(vue->verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(vue->verticalScrollBar()->isVisible());
    EXPECT_GE(vue->verticalScrollBar()->width() * form->vue()->echelle(), 30.0);
    // Keys move in the list and Enter picks the name.
    vue->setCurrentIndex(vue->model()->index(0, 0));
    // Ten steps down from row 0 reach row 10, the eleventh name, which is out of sight at first.
    // The test thus also proves that the list can be used to its end with the keyboard.
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(vue, Qt::Key_Down);
    QTest::keyClick(vue, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->etat().joueur, noms.last());
    EXPECT_TRUE(form->ui().BitBtn1->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Ecrans, ListeLongue, ::testing::ValuesIn(casListesLongues), cas::nomDuCas);

// The record was shown raw and tiny ("*_*", "1", "15-12-26->Niveau 1 : 4
// points."): it shows the level reached and each series, latest first, its
// day in words, its points and a star when it passed.
struct CasProgres {
    // One record and the rows expected from it, top to bottom. The star in front is a notation of
    // the table, not text shown by the window.
    const char* nom;
    const char* fiche;
    std::vector<const char*> rangs;   // "*" in front: the row has a star
    const char* parametres = nullptr; // her parameters file, when she has one
};

// Together the cases fix the reading rules: the teacher's free line gives no row, one point is
// singular, the first of the month reads "1er", and level 25 means that all 24 are passed. A star
// needs more than 20 points by default, so 20 has none. With "seuil=15", 18 points earn one and 14
// do not.
const CasProgres casProgres[] = {
    {"newPupil",
     "*_*\n1\nTes r\xC3\xA9sultats :\n",
     {"Tu joues\nau niveau 1.", "Tu n'as pas encore\njoué de série."}},
    {"seriesLatestFirstStarWhenPassed",
     "Ton niveau :\n4\nTes r\xC3\xA9sultats :\n15-12-26->Niveau 3 : 23 points.\n"
     "1-3-27->Niveau 4 : 1 point.\nnote de la ma\xC3\xAEtresse\n",
     {"Tu joues\nau niveau 4.", "lundi 1er mars\nniveau 4 : 1 point",
      "*mardi 15 décembre\nniveau 3 : 23 points"}},
    {"twentyPointsHaveNoStar",
     "Ton niveau :\n2\nTes r\xC3\xA9sultats :\n5-3-24->Niveau 2 : 20 points.\n",
     {"Tu joues\nau niveau 2.", "mardi 5 mars\nniveau 2 : 20 points"}},
    {"everyLevelPassed",
     "Ton niveau :\n25\nTes r\xC3\xA9sultats :\n2-1-26->Niveau 24 : 21 points.\n",
     {"*Tu as réussi\nles 24 niveaux !", "*vendredi 2 janvier\nniveau 24 : 21 points"}},
    // The star follows her own pass mark, as the end of a series does.
    {"ownPassMarkOfFifteen",
     "Ton niveau :\n3\nTes r\xC3\xA9sultats :\n5-3-24->Niveau 2 : 18 points.\n"
     "6-3-24->Niveau 3 : 14 points.\n",
     {"Tu joues\nau niveau 3.", "mercredi 6 mars\nniveau 3 : 14 points",
      "*mardi 5 mars\nniveau 2 : 18 points"},
     "oui\n1\nMaju\n4\n1\n26\nseuil=15\n"},
};

class Progres : public FenetreEleves, public ::testing::WithParamInterface<CasProgres> {};

TEST_P(Progres, TheWelcomeScreenShowsTheRecordInAChildsTerms) {
    const CasProgres& c = GetParam();
    ecrireFichier(fiche(QStringLiteral("Zoé")), c.fiche);
    if (c.parametres)
        ecrireFichier(QStringLiteral("./Eleves/ZRKT1/Param/Zoé.param"), c.parametres);
    creerFenetre();
    choisir(QStringLiteral("Zoé"));
    QAbstractItemModel* modele = form->ui().ListBox1->model();
    QStringList rangs;
    // Each row is turned back into the table's notation: the flag in the first user role becomes a
    // leading "*", so text and star are compared in one step and a wrong order shows as well.
    for (int i = 0; i < modele->rowCount(); ++i) {
        const QModelIndex r = modele->index(i, 0);
        rangs << (r.data(Qt::UserRole + 1).toBool() ? QStringLiteral("*") : QString()) +
                     r.data().toString();
    }
    QStringList attendus;
    for (const char* r : c.rangs)
        attendus << QString::fromUtf8(r);
    EXPECT_EQ(rangs, attendus);
    // A star is drawn beside the rows that passed.
    for (int i = 0; i < modele->rowCount(); ++i) {
        const QPixmap etoile = modele->index(i, 0).data(Qt::DecorationRole).value<QPixmap>();
        const QImage image = etoile.toImage();
        // The null check comes first because a row without a star may have no picture, and a null
        // image has no pixel to read. The middle pixel is enough to recognise the golden star.
        const bool doree =
            !image.isNull() &&
            image.pixelColor(image.width() / 2, image.height() / 2) == QColor(0xFF, 0xC8, 0x00);
        EXPECT_EQ(doree, attendus[i].startsWith(QLatin1Char('*'))) << i;
    }
    // The file stays as it was.
    EXPECT_EQ(lireFichier(fiche(QStringLiteral("Zoé"))), QByteArray(c.fiche));
    // Large type: at least 24 pixels once the play area is shown on a 1024 x 600 screen.
    form->ui().ListBox1->ensurePolished();
    // The scale for an area of 1024 by 548 pixels is computed without showing a window, so the
    // result does not depend on the screen the tests run on.
    const qreal echelle =
        VueEchelle::echellePour(TForm1::tailleDessin(), QSize(1024, 600 - 27 - 25));
    EXPECT_GE(QFontInfo(form->ui().ListBox1->font()).pixelSize() * echelle, 24.0);
}

INSTANTIATE_TEST_SUITE_P(Fiches, Progres, ::testing::ValuesIn(casProgres), cas::nomDuCas);

// `niveauLu` is what the caption says once the pupil is chosen, `niveauJoue` what "Jouer" makes of
// it by bringing it into 1 to 24, and `intervalle` the series timer's period in milliseconds at
// the level played.
struct NiveauJoue {
    const char* ligne2;
    int niveauLu;
    int niveauJoue;
    int intervalle;
};

void PrintTo(const NiveauJoue& n, std::ostream* os) {
    *os << "level " << n.ligne2;
}

class Jouer : public Choix, public ::testing::WithParamInterface<NiveauJoue> {};

// The caption is checked before the click and the level after it, because the correction happens
// only at "Jouer": a record at 30 is announced as 30, then played as 24 with the instruction and
// timer of level 24.
TEST_P(Jouer, ShowsTheLevelsInstructionAndThePlayScreen) {
    const NiveauJoue& cas = GetParam();
    ecrireFichier(fiche(QStringLiteral("Zoé")),
                  QByteArray("*_*\n") + cas.ligne2 + "\nTes r\xC3\xA9sultats :\n");
    creerFenetre();
    choisir(QStringLiteral("Zoé"));
    EXPECT_EQ(form->windowTitle(), titre(QStringLiteral("Zoé"), cas.niveauLu));

    form->ui().BitBtn1->click();

    EXPECT_EQ(consigneMontree(), consigne(cas.niveauJoue));
    EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
    EXPECT_EQ(form->etat().niveau, cas.niveauJoue);
    EXPECT_EQ(form->minuterieSerie().interval(), cas.intervalle);
    // The answer field is of use only at even levels, where the pupil writes the number. At odd
    // levels she answers with the beads, so it must be hidden.
    EXPECT_EQ(form->ui().Edit1->isHidden(), cas.niveauJoue % 2 != 0);
    EXPECT_TRUE(form->ui().Entree->isHidden());
    EXPECT_FALSE(form->ui().CommenceImg->isHidden());
    EXPECT_FALSE(form->ui().BitBtn1->isEnabled());
    EXPECT_FALSE(form->minuterieSerie().isActive());
    EXPECT_EQ(form->etat().modeApprentissage, 0);
    EXPECT_TRUE(fakes.dialogs.errors.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Niveaux, Jouer,
                         ::testing::Values(NiveauJoue{"1", 1, 1, 1137}, NiveauJoue{"2", 2, 2, 1137},
                                           NiveauJoue{"23", 23, 23, 1537},
                                           // Above the last level: shown as read, played as 24.
                                           NiveauJoue{"30", 30, 24, 1537},
                                           // Below the first: played as level 1.
                                           NiveauJoue{"0", 0, 1, 1137},
                                           NiveauJoue{"-4", -4, 1, 1137}),
                         [](const auto& info) {
                             // Test names cannot hold a minus sign, so "-4" becomes "levelMinus4"
                             // and stays distinct from a "level4".
                             const std::string ligne2 = info.param.ligne2;
                             return ligne2[0] == '-' ? "levelMinus" + ligne2.substr(1)
                                                     : "level" + ligne2;
                         });

// A record the program must refuse to read. `preparer` comes first when it is set, then `dossier`,
// and otherwise `octets` is written as the file's content.
struct FicheIllisible {
    const char* cas;
    QString nom;
    QByteArray octets; // empty with `dossier`: the name is a folder
    bool dossier;
    void (*preparer)(const QString& chemin) = nullptr; // makes the record instead
    QString attendu = {};                              // said in the error box
    friend void PrintTo(const FicheIllisible& f, std::ostream* os) { *os << f.cas; }
};

class ChoixIllisible : public Choix, public ::testing::WithParamInterface<FicheIllisible> {
protected:
    // The bad record is made before the window opens and Léo is chosen afterwards, so the tests
    // can tell what stays from a good pupil when the bad one is picked. A failed ASSERT, even
    // inside `preparer`, makes googletest skip the test body.
    void SetUp() override {
        Choix::SetUp();
        const FicheIllisible& cas = GetParam();
        if (cas.preparer)
            cas.preparer(fiche(cas.nom));
        else if (cas.dossier)
            ASSERT_TRUE(QDir().mkpath(fiche(cas.nom)));
        else
            ecrireFichier(fiche(cas.nom), cas.octets);
        creerFenetre();
        choisir(QStringLiteral("Léo"));
    }
};

// An unreadable record behaves like an unknown name, except that an error box names the pupil. The
// state takes the new name and the list empties, while level 7 and the caption remain Léo's, so
// nothing of the bad record is used.
TEST_P(ChoixIllisible, ShowsTheErrorBoxNamingThePupilAndWritesNothing) {
    const QString nom = GetParam().nom;
    const QMap<QString, QByteArray> avant = disque();
    const QString titreLeo = form->windowTitle();

    choisir(nom);

    ASSERT_EQ(fakes.dialogs.errors.size(), 1);
    EXPECT_TRUE(fakes.dialogs.errors[0].contains(nom)) << fakes.dialogs.errors[0].toStdString();
    EXPECT_TRUE(fakes.dialogs.errors[0].contains(GetParam().attendu))
        << fakes.dialogs.errors[0].toStdString();
    EXPECT_EQ(enLignes(disque()), enLignes(avant));
    EXPECT_EQ(form->etat().joueur, nom);
    EXPECT_EQ(form->ui().ListBox1->model()->rowCount(), 0);
    EXPECT_EQ(form->etat().niveau, 7);
    EXPECT_EQ(form->windowTitle(), titreLeo);
    EXPECT_TRUE(form->ui().BitBtn1->isEnabled());
}

// Guards against playing for a pupil whose record could not be read: the
// series would be saved over that record with none of its history.
TEST_P(ChoixIllisible, JouerAfterwardsStartsNothingAndTheRecordIsNeverRewritten) {
    // The danger needs two things at once: a score still in memory and the name of another pupil
    // in the state. The steps below build exactly that, then try "Jouer" and closing, the two ways
    // that might write the score under the wrong name.
    const QString nom = GetParam().nom;
    // Léo's series, left for the roster, leaves its score in memory.
    form->ui().BitBtn1->click();
    commencer();
    gestes::marquer(*form, 12);
    // Going back to the roster saves Léo's 12 points but does not reset them, as the check after
    // it confirms. Without those points the end of the test would prove nothing.
    form->ui().MenuItem6->trigger();
    ASSERT_EQ(form->etat().points, 12);
    fakes.dialogs.messages.clear();
    choisir(nom);
    const QMap<QString, QByteArray> avant = disque();
    // Choosing the pupil has already raised an error. Counting from here shows that neither
    // "Jouer" nor the close adds another one.
    const int erreurs = fakes.dialogs.errors.size();

    form->ui().BitBtn1->click();
    EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
    EXPECT_FALSE(form->ui().Entree->isHidden());
    EXPECT_TRUE(form->close());

    EXPECT_EQ(enLignes(disque()), enLignes(avant));
    EXPECT_EQ(fakes.dialogs.errors.size(), erreurs);
}

INSTANTIATE_TEST_SUITE_P(
    Fiches, ChoixIllisible,
    ::testing::Values(
        FicheIllisible{"niveauEnLettres", QStringLiteral("Max"),
                       "Ton niveau :\nquatre\nTes r\xC3\xA9sultats :\n"
                       "1-3-24->Niveau 3 : 21 points.\n",
                       false},
        FicheIllisible{"ficheVide", QStringLiteral("Max"), QByteArray(), false},
        FicheIllisible{"uneSeuleLigne", QStringLiteral("Max"), "*_*\n", false},
        FicheIllisible{"dossierDesParametres", QStringLiteral("Param"), QByteArray(), true},
        // A valid record of level 9, but another file than the class's.
        FicheIllisible{"lienHorsDeLaClasse", QStringLiteral("Max"), QByteArray(), false,
                       [](const QString& chemin) {
                           // The target is a correct record at level 9, so the refusal can come
                           // only from its place outside the class. If the link were followed, the
                           // level in memory would become 9 instead of staying at 7.
                           ASSERT_TRUE(QDir().mkpath("ailleurs"));
                           QFile f("ailleurs/fiche");
                           ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                           f.write("Ton niveau :\n9\nTes r\xC3\xA9sultats :\n");
                           f.close();
                           ASSERT_TRUE(QFile::link("../../ailleurs/fiche", chemin));
                       },
                       QStringLiteral("hors du dossier des élèves")},
        // Sparse: its size, with no room taken on the disk.
        FicheIllisible{"ficheTropGrosse", QStringLiteral("Max"), QByteArray(), false,
                       [](const QString& chemin) {
                           QFile f(chemin);
                           ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                           f.write("Ton niveau :\n9\nTes r\xC3\xA9sultats :\n");
                           // One byte over the limit: 64 x 1024 x 1024 + 1 = 67,108,865. Extending
                           // the file after writing a valid start keeps the first lines readable,
                           // so its size is the one thing wrong with it.
                           ASSERT_TRUE(f.resize(qint64{64} * 1024 * 1024 + 1));
                       },
                       QStringLiteral("au plus 64 Mo")}),
    [](const auto& info) { return std::string(info.param.cas); });

// ---- Saving a series and the ways it ends ----

enum class Avant {
    PersonneChoisi, // the window just opened: level 1, no point
    Apprentissage,  // pupil chosen, then the learning mode: no point
    EnCours,        // "Jouer", the start picture, then the score
    ApresMinuterie, // the same, then the series timer ran out
    ApresContinuer, // the timer ran out, then "Continuer"
    AutreEleve,     // the timer ran out, "Autre joueur", Léo chosen, "Jouer"
    ApresCommande,  // in progress, then "Niveau suivant"
};

// The gesture under test, carried out by `suivre()`. The last three are buttons of the panel shown
// when a series ends, so the cases use them only after the timer ran out.
enum class Chemin {
    Minuterie,
    Fermeture,
    Quitter,
    ChoisirJoueur,
    NiveauPrecedent,
    NiveauSuivant,
    Continuer,
    AutreJoueur,
    QuitterFini,
};

// What must be seen afterwards: the end panel, the welcome panel, the start picture, a quit
// requested from the program, a close accepted by the window, or nothing changed at all.
enum class Ecran { Fini, Accueil, Depart, Quitte, Ferme, Inchange };

struct CasSauvegarde {
    const char* cas;
    const char* eleve;
    int niveau; // in the record
    int points;
    Avant avant;
    Chemin chemin;
    const char* ligne; // the line the path adds; "": the level alone; nullptr: nothing written
    int niveauFichier; // line 2 once the line or the level is written
    // The level in memory can differ from the one stored. Leaving level 4 with 3 points for the
    // previous level writes the line with level 4 in the record, then goes on at level 3.
    int niveauMemoire;
    Ecran ecran;
    friend void PrintTo(const CasSauvegarde& c, std::ostream* os) { *os << c.cas; }
};

class Sauvegarde : public FenetreEleves, public ::testing::WithParamInterface<CasSauvegarde> {
protected:
    // Brings the window to the state named by `c.avant`, stopping early for the states that have
    // no series. Everything this writes to disk is part of the starting point, since the test
    // takes its snapshot afterwards.
    void preparer(const CasSauvegarde& c) {
        const QString eleve = QString::fromUtf8(c.eleve);
        ecrireFichier(fiche(eleve), ficheAuNiveau(c.niveau));
        ecrireFichier(fiche(QStringLiteral("Léo")), "*_*\n2\nTes r\xC3\xA9sultats :\n");
        creerFenetre();
        if (c.avant == Avant::PersonneChoisi)
            return;
        choisir(eleve);
        if (c.avant == Avant::Apprentissage) {
            form->ui().BitBtn6->click();
            return;
        }
        form->ui().BitBtn1->click();
        commencer();
        // The score is set by a helper and checked at once, because a case whose score was not
        // reached would test another rule than the one it names.
        gestes::marquer(*form, c.points);
        ASSERT_EQ(form->etat().points, c.points);
        switch (c.avant) {
        case Avant::ApresMinuterie:
            finirSerie();
            break;
        case Avant::ApresContinuer:
            finirSerie();
            form->ui().BitBtn2->click();
            break;
        // Zoé's series is over and saved, and Léo is now current at level 2. The path that follows
        // must neither write Zoé's points into Léo's record nor touch hers again, hence the
        // expected level 2 in memory.
        case Avant::AutreEleve:
            finirSerie();
            form->ui().BitBtn3->click();
            choisir(QStringLiteral("Léo"));
            form->ui().BitBtn1->click();
            break;
        // "Niveau suivant" stores the line, if there are points, and moves up one level. The cases
        // that start here expect further commands to change the level alone, without a second
        // line.
        case Avant::ApresCommande:
            form->ui().MenuItem9->trigger();
            break;
        default:
            break;
        }
    }

    // Runs the path; true when it was a window close that was accepted.
    bool suivre(Chemin chemin) {
        Ui::TForm1& u = form->ui();
        switch (chemin) {
        case Chemin::Minuterie:
            finirSerie();
            break;
        case Chemin::Fermeture:
            // Closing is the one path with an answer to report, since a window may refuse to
            // close. The others return false, which the test does not look at.
            return form->close();
        case Chemin::Quitter:
            u.MenuItem4->trigger();
            break;
        case Chemin::ChoisirJoueur:
            u.MenuItem6->trigger();
            break;
        case Chemin::NiveauPrecedent:
            u.MenuItem5->trigger();
            break;
        case Chemin::NiveauSuivant:
            u.MenuItem9->trigger();
            break;
        case Chemin::Continuer:
            u.BitBtn2->click();
            break;
        case Chemin::AutreJoueur:
            u.BitBtn3->click();
            break;
        case Chemin::QuitterFini:
            u.BitBtn4->click();
            break;
        }
        return false;
    }
};

// Checks that a series is worth one line and at most one level, whichever way it is left. By the
// timer, 21 points at level 3 write the line under level 3 and store 4, while 20 points store 3.
// At level 24 the stored level becomes 25. Leaving again after the timer must add nothing.
TEST_P(Sauvegarde, WritesTheLineAtMostOnceAndRaisesTheLevelAtMostOnce) {
    const CasSauvegarde& c = GetParam();
    preparer(c);
    const QString chemin = fiche(QString::fromUtf8(c.eleve));
    // Taken after the preparation, so a line already saved by the timer is part of it. For a close
    // after the timer the whole disk must then stay equal to this snapshot.
    const QMap<QString, QByteArray> avant = disque();
    const QStringList ecranAvant = etatFenetre(*form);
    const int messagesAvant = fakes.dialogs.messages.size();
    const int quitsAvant = fakes.lifecycle.quits;

    const bool ferme = suivre(c.chemin);

    // The expected disk starts as a copy and only the entries that should change are replaced, so
    // any other file created, changed or removed makes the comparison fail.
    QMap<QString, QByteArray> attendu = avant;
    if (c.ligne && *c.ligne) {
        // The expected record is built anew from the sample, so the file must still be that
        // sample, without a line from the preparation.
        ASSERT_EQ(avant.value(chemin), ficheAuNiveau(c.niveau));
        attendu[chemin] = ficheEnregistree(c.niveauFichier, c.ligne);
    } else if (c.ligne) {
        attendu[chemin] = auNiveau(avant.value(chemin), c.niveauFichier);
    }
    // A series whose timer ran out also ends with its mark in the journal
    // (its points, even none); left another way it has none.
    if (c.chemin == Chemin::Minuterie && c.avant == Avant::EnCours) {
        const QString journal =
            QStringLiteral("./Eleves/ZRKT1/Journal/") + QString::fromUtf8(c.eleve);
        const QDateTime horloge = QDateTime::fromSecsSinceEpoch(fakes.clock.secs);
        // Appended to what the journal already held, or to nothing if there was no entry. The mark
        // bears the level played, not the one just reached, and is expected for 0 points as well,
        // although such a series adds no line to the record.
        attendu[journal] += players::formaterMarque(
            players::MarqueSerie{players::heureDuJournal(horloge.date(), horloge.time()), true,
                                 c.niveau, c.points, 0, 0});
    }
    EXPECT_EQ(enLignes(disque()), enLignes(attendu));
    EXPECT_EQ(form->etat().niveau, c.niveauMemoire);
    EXPECT_TRUE(fakes.dialogs.errors.isEmpty()) << fakes.dialogs.errors.join("\n").toStdString();

    switch (c.ecran) {
    case Ecran::Fini:
        EXPECT_FALSE(form->ui().Fini->isHidden());
        // The panel's first line is compared alone, since what follows depends on the result of
        // the series.
        EXPECT_EQ(finMontree().section(QLatin1Char('\n'), 0, 0), finDeSerie);
        EXPECT_FALSE(form->minuterieSerie().isActive());
        break;
    case Ecran::Accueil:
        EXPECT_FALSE(form->ui().Entree->isHidden());
        EXPECT_TRUE(form->ui().CommenceImg->isHidden());
        EXPECT_FALSE(form->minuterieSerie().isActive());
        break;
    case Ecran::Depart:
        attendreEcranDepart(c.niveauMemoire);
        break;
    case Ecran::Quitte:
        EXPECT_EQ(fakes.lifecycle.quits, quitsAvant + 1);
        break;
    case Ecran::Ferme:
        EXPECT_TRUE(ferme);
        break;
    case Ecran::Inchange:
        // A command that does not apply must do nothing at all: no message, and the same window
        // state as before, including the timer, which keeps running if a series was in progress.
        EXPECT_EQ(fakes.dialogs.messages.size(), messagesAvant);
        EXPECT_EQ(etatFenetre(*form), ecranAvant);
        break;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Chemins, Sauvegarde, ::testing::Values(
    CasSauvegarde{"minuterie21PointsAuNiveau3", "Zoé", 3, 21, Avant::EnCours, Chemin::Minuterie, "5-3-24->Niveau 3 : 21 points.", 4, 4, Ecran::Fini},
    CasSauvegarde{"minuterie20Points", "Zoé", 3, 20, Avant::EnCours, Chemin::Minuterie, "5-3-24->Niveau 3 : 20 points.", 3, 3, Ecran::Fini},
    CasSauvegarde{"minuterie0Point", "Zoé", 3, 0, Avant::EnCours, Chemin::Minuterie, nullptr, 0, 3, Ecran::Fini},
    CasSauvegarde{"minuterie21PointsAuNiveau24", "Zoé", 24, 21, Avant::EnCours, Chemin::Minuterie, "5-3-24->Niveau 24 : 21 points.", 25, 25, Ecran::Fini},
    CasSauvegarde{"fermetureEnCours", "Zoé", 3, 21, Avant::EnCours, Chemin::Fermeture, "5-3-24->Niveau 3 : 21 points.", 4, 4, Ecran::Ferme},
    CasSauvegarde{"fermeture0Point", "Zoé", 3, 0, Avant::EnCours, Chemin::Fermeture, nullptr, 0, 3, Ecran::Ferme},
    CasSauvegarde{"fermetureApresMinuterie", "Zoé", 3, 21, Avant::ApresMinuterie, Chemin::Fermeture, nullptr, 0, 4, Ecran::Ferme},
    CasSauvegarde{"fermetureApresContinuer", "Zoé", 3, 15, Avant::ApresContinuer, Chemin::Fermeture, nullptr, 0, 3, Ecran::Ferme},
    CasSauvegarde{"fermetureApresUneCommande", "Zoé", 4, 3, Avant::ApresCommande, Chemin::Fermeture, nullptr, 0, 5, Ecran::Ferme},
    CasSauvegarde{"fermetureAutreEleveChoisi", "Zoé", 3, 15, Avant::AutreEleve, Chemin::Fermeture, nullptr, 0, 2, Ecran::Ferme},
    CasSauvegarde{"fermetureAvantToutChoix", "Zoé", 3, 0, Avant::PersonneChoisi, Chemin::Fermeture, nullptr, 0, 1, Ecran::Ferme},
    CasSauvegarde{"fermeturePourUnEleveNommeNull", "null", 3, 21, Avant::EnCours, Chemin::Fermeture, "5-3-24->Niveau 3 : 21 points.", 4, 4, Ecran::Ferme},
    CasSauvegarde{"quitterEnCours", "Zoé", 3, 12, Avant::EnCours, Chemin::Quitter, "5-3-24->Niveau 3 : 12 points.", 3, 3, Ecran::Quitte},
    CasSauvegarde{"quitterApresMinuterie", "Zoé", 3, 21, Avant::ApresMinuterie, Chemin::Quitter, nullptr, 0, 4, Ecran::Quitte},
    CasSauvegarde{"quitterAvantToutChoix", "Zoé", 3, 0, Avant::PersonneChoisi, Chemin::Quitter, nullptr, 0, 1, Ecran::Quitte},
    CasSauvegarde{"choisirEnCours", "Zoé", 3, 22, Avant::EnCours, Chemin::ChoisirJoueur, "5-3-24->Niveau 3 : 22 points.", 4, 4, Ecran::Accueil},
    // A series the timer has concluded does not raise the level a second time.
    CasSauvegarde{"choisirApresMinuterie", "Zoé", 3, 21, Avant::ApresMinuterie, Chemin::ChoisirJoueur, nullptr, 0, 4, Ecran::Accueil},
    CasSauvegarde{"choisirApresContinuer", "Zoé", 3, 21, Avant::ApresContinuer, Chemin::ChoisirJoueur, nullptr, 0, 4, Ecran::Accueil},
    CasSauvegarde{"choisirAutreEleveChoisi", "Zoé", 3, 15, Avant::AutreEleve, Chemin::ChoisirJoueur, nullptr, 0, 2, Ecran::Accueil},
    // A series left by a command before any point is over: it does not bring back its level.
    CasSauvegarde{"choisirApresUneCommandeSansPoint", "Zoé", 4, 0, Avant::ApresCommande, Chemin::ChoisirJoueur, nullptr, 0, 5, Ecran::Accueil},
    CasSauvegarde{"choisirAvantToutChoix", "Zoé", 3, 0, Avant::PersonneChoisi, Chemin::ChoisirJoueur, nullptr, 0, 1, Ecran::Accueil},
    CasSauvegarde{"suivantEnCours", "Zoé", 4, 3, Avant::EnCours, Chemin::NiveauSuivant, "5-3-24->Niveau 4 : 3 points.", 5, 5, Ecran::Depart},
    CasSauvegarde{"precedentEnCours", "Zoé", 4, 3, Avant::EnCours, Chemin::NiveauPrecedent, "5-3-24->Niveau 4 : 3 points.", 4, 3, Ecran::Depart},
    CasSauvegarde{"suivant0Point", "Zoé", 4, 0, Avant::EnCours, Chemin::NiveauSuivant, "", 5, 5, Ecran::Depart},
    CasSauvegarde{"precedent0Point", "Zoé", 4, 0, Avant::EnCours, Chemin::NiveauPrecedent, "", 3, 3, Ecran::Depart},
    CasSauvegarde{"suivantApresMinuterie", "Zoé", 3, 21, Avant::ApresMinuterie, Chemin::NiveauSuivant, "", 5, 5, Ecran::Depart},
    CasSauvegarde{"suivantApresUneCommande", "Zoé", 4, 3, Avant::ApresCommande, Chemin::NiveauSuivant, "", 6, 6, Ecran::Depart},
    CasSauvegarde{"precedentApresUneCommande", "Zoé", 4, 3, Avant::ApresCommande, Chemin::NiveauPrecedent, "", 4, 4, Ecran::Depart},
    CasSauvegarde{"precedentAuNiveau1", "Zoé", 1, 3, Avant::EnCours, Chemin::NiveauPrecedent, nullptr, 0, 1, Ecran::Inchange},
    CasSauvegarde{"suivantAuNiveau24", "Zoé", 24, 3, Avant::EnCours, Chemin::NiveauSuivant, nullptr, 0, 24, Ecran::Inchange},
    CasSauvegarde{"precedentEnApprentissage", "Zoé", 4, 0, Avant::Apprentissage, Chemin::NiveauPrecedent, nullptr, 0, 4, Ecran::Inchange},
    CasSauvegarde{"suivantEnApprentissage", "Zoé", 4, 0, Avant::Apprentissage, Chemin::NiveauSuivant, nullptr, 0, 4, Ecran::Inchange},
    CasSauvegarde{"precedentAvantToutChoix", "Zoé", 4, 0, Avant::PersonneChoisi, Chemin::NiveauPrecedent, nullptr, 0, 1, Ecran::Inchange},
    CasSauvegarde{"suivantAvantToutChoix", "Zoé", 4, 0, Avant::PersonneChoisi, Chemin::NiveauSuivant, nullptr, 0, 1, Ecran::Inchange},
    CasSauvegarde{"continuerApresMinuterie", "Zoé", 3, 21, Avant::ApresMinuterie, Chemin::Continuer, nullptr, 0, 4, Ecran::Depart},
    CasSauvegarde{"autreJoueurApresMinuterie", "Zoé", 3, 21, Avant::ApresMinuterie, Chemin::AutreJoueur, nullptr, 0, 4, Ecran::Accueil},
    CasSauvegarde{"quitterFiniApresMinuterie", "Zoé", 3, 21, Avant::ApresMinuterie, Chemin::QuitterFini, nullptr, 0, 4, Ecran::Quitte}),
    [](const auto& info) { return std::string(info.param.cas); });
// clang-format on

// ---- The list after a save ----

namespace {

// Takes the write permission away from everybody, which makes saving this record fail, or gives it
// back to the owner so that the same save can succeed. In octal the modes are 444 and 644.
void proteger(const QString& chemin, bool oui) {
    QFile::setPermissions(chemin, oui ? QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther
                                      : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                            QFile::ReadOther);
}

} // namespace

// The welcome screen after a series that passed: the list grows by its line
// and the caption names the level stored (what the session decides is
// tested in tests/game/seance_test.cpp).
TEST_F(FenetreEleves, AfterASaveTheListAndTheCaptionShowTheRecordAsStored) {
    const QString zoe = QStringLiteral("Zoé");
    ecrireFichier(fiche(zoe), ficheAuNiveau(3));
    creerFenetre();
    choisir(zoe);
    form->ui().BitBtn1->click();
    commencer();
    gestes::marquer(*form, 21);
    // Counted after the score is set but before the series ends, so the one extra row can come
    // only from the save.
    const int lignesAvant = form->modeleFiche()->rowCount();

    finirSerie();

    EXPECT_EQ(form->modeleFiche()->rowCount(), lignesAvant + 1);
    // The raw lines keep the order of the file, so the new one is last here, while the welcome
    // screen puts the latest series at the top.
    EXPECT_EQ(form->lignesJoueur().last(), QStringLiteral("5-3-24->Niveau 3 : 21 points."));
    EXPECT_EQ(form->windowTitle(), titre(zoe, 4));
    EXPECT_TRUE(fakes.dialogs.errors.isEmpty());
}

// ---- A long session ----

// Guards against the answer field keeping every earlier answer in its undo
// history: it grew all session long, and Ctrl+Z brought back the last answer.
TEST_F(FenetreEleves, EachQuestionStartsTheAnswerFieldWithoutUndoHistory) {
    // An even level is needed, since the answer field is hidden at odd ones.
    ecrireFichier(fiche(QStringLiteral("Zoé")), ficheAuNiveau(2));
    creerFenetre();
    choisir(QStringLiteral("Zoé"));
    form->ui().BitBtn1->click();
    commencer();
    QLineEdit* reponse = form->ui().Edit1;
    for (int question = 0; question < 3; ++question) {
        // Real key presses build the undo history that this test is about. Setting the text from
        // code would clear it and the test would pass without proving anything.
        QTest::keyClicks(reponse, QStringLiteral("9999"));
        ASSERT_EQ(reponse->text(), QStringLiteral("9999"));
        form->proteger([this] { form->BitBtn5Click(); }); // "La suite"
        EXPECT_TRUE(reponse->text().isEmpty());
        EXPECT_FALSE(reponse->isUndoAvailable());
        // Undo is also tried directly, since what matters to the pupil is that an earlier answer
        // does not come back.
        reponse->undo();
        EXPECT_TRUE(reponse->text().isEmpty());
    }
    QTest::keyClicks(reponse, QStringLiteral("5"));
    // A double click in the answer field is a second way to clear it and has to leave no history
    // either, even in the middle of a question.
    QTest::mouseDClick(reponse, Qt::LeftButton);
    EXPECT_FALSE(reponse->isUndoAvailable());
}

// Guards against "Quitter" on the end-of-series panel ending the program with
// the series' line unsaved and nobody told.
TEST_F(FenetreEleves, QuitterOnTheEndPanelTriesAFailedSaveAgain) {
    const QString chemin = fiche(QStringLiteral("Zoé"));
    ecrireFichier(chemin, ficheAuNiveau(3));
    creerFenetre();
    choisir(QStringLiteral("Zoé"));
    form->ui().BitBtn1->click();
    commencer();
    gestes::marquer(*form, 21);
    // Done after the series has started and just before it ends, so reading the record works and
    // the save is what fails.
    proteger(chemin, true);
    finirSerie();
    ASSERT_EQ(fakes.dialogs.errors.size(), 1);

    // With the record still locked, "Quitter" tries the save again, reports the second failure and
    // keeps the program open, so the 21 points remain in memory for another attempt.
    form->ui().BitBtn4->click();
    EXPECT_EQ(fakes.dialogs.errors.size(), 2);
    EXPECT_EQ(fakes.lifecycle.quits, 0);

    // Once the file can be written the same button saves and then quits. The record must hold the
    // line once, with level 4, in spite of the two failed attempts.
    proteger(chemin, false);
    form->ui().BitBtn4->click();
    EXPECT_EQ(fakes.lifecycle.quits, 1);
    EXPECT_EQ(lireFichier(chemin), ficheEnregistree(4, "5-3-24->Niveau 3 : 21 points."));
}
