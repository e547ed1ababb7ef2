// Opens "Paramètres de la classe" over a made-up class through the real
// window, for screenshots, then imports a school's class list of forty names
// (what it will register shown first) and shows its report, then opens a list
// without titles, whose first names' column the teacher picks:
//
//   tarvelo_classe_drive <shots-dir> <size> [maximised]
//
// Writes classe-parametres-<size>.png, classe-apercu-<size>.png,
// classe-import-<size>.png and classe-colonnes-<size>.png. Run in an
// empty working directory under a virtual X server with a window manager
// (scripts/classe-screenshots.sh); screenshots with ImageMagick's `import`.
#include "app/demarrage.h"
#include "app/qtservices.h"
#include "tests/e2e/photo.h"
#include "tests/support/classefactice.h"
#include "ui_tform1.h"
#include "window/apercuimport.h"
#include "window/parametresclasse.h"
#include "window/resourcetable.h"
#include "window/tform1.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QFile>
#include <QItemSelectionModel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTableView>
#include <QTimer>
#include <cstdio>

namespace {

// The game's own boxes, but the adult gate answered at once and the class
// lists chosen without the file dialog, one after the other; the import's
// report is photographed while it shows, then closed.
class DialoguesPilotes : public QtDialogs {
public:
    DialoguesPilotes(QStringList listes, QString photoRapport)
        : listes_(std::move(listes)), photoRapport_(std::move(photoRapport)) {}

    std::optional<QString> ask(QWidget* parent, const QString& question) override {
        static const QRegularExpression produit(QStringLiteral("(\\d+) × (\\d+)"));
        const QRegularExpressionMatch m = produit.match(question);
        if (m.hasMatch())
            return QString::number(m.captured(1).toInt() * m.captured(2).toInt());
        return QtDialogs::ask(parent, question);
    }
    std::optional<QString> chooseFile(QWidget*, const QString&, const QString&) override {
        if (listes_.isEmpty())
            return std::nullopt;
        return listes_.takeFirst();
    }
    void report(QWidget* parent, const QString& title, const QString& text) override {
        QTimer::singleShot(800, [this] {
            photo(photoRapport_);
            if (QWidget* boite = QApplication::activeModalWidget())
                boite->close();
        });
        QtDialogs::report(parent, title, text);
    }

private:
    QStringList listes_;
    QString photoRapport_;
};

// Forty names as the school's administration exports them: the titles, the
// surname first, two pupils called Lucas, pupils already registered, one
// twice, a look-alike, a name too long, an empty line.
QString ecrireListe() {
    const QString chemin = QStringLiteral("ce1-2026.csv");
    QByteArray contenu("Nom;Pr\xC3\xA9nom;Date de naissance\n");
    const char* const familles[] = {"MARTIN",  "BERNARD", "THOMAS", "PETIT",  "ROBERT",
                                    "RICHARD", "DURAND",  "DUBOIS", "MOREAU", "LAURENT"};
    int rang = 0;
    for (const char* nom : {"Adam",
                            "Alice",
                            "Amir",
                            "Arthur",
                            "Camille",
                            "Chloé",
                            "Eden",
                            "Elsa",
                            "Ethan",
                            "Gabriel",
                            "Hugo",
                            "Inès",
                            "Jade",
                            "Jules",
                            "Lina",
                            "Louis",
                            "Lucas",
                            "Manon",
                            "Lucas",
                            "Mia",
                            "Nathan",
                            "Noah",
                            "Nour",
                            "Paul",
                            "Rose",
                            "Sacha",
                            "Sofia",
                            "Tom",
                            "Yanis",
                            "Zélie",
                            "Maël",
                            "Aya",
                            "Emma",
                            "Léo",
                            "Jade",
                            "Zoé",
                            "Gabriel",
                            "",
                            "Marie-Charlotte-Eugénie-"
                            "Joséphine-Antoinette-Bérénice-Clémentine-Apolline-Victoire-Madeleine",
                            "\xD0\x95mma"})
        contenu += QByteArray(familles[rang++ % 10]) + ';' + nom + ";12/03/2019\n";
    QFile f(chemin);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(contenu);
    return chemin;
}

// A list without titles, the surnames in its first column.
QString ecrireListeSansTitres() {
    const QString chemin = QStringLiteral("ce1-b.csv");
    QFile f(chemin);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write("LEROY;Clara;CE1 B\nFOURNIER;Timéo;CE1 B\nGIRARD;Lou;CE1 B\n"
                "BONNET;Ambre;CE1 B\nDUPUIS;Malo;CE1 B\n");
    return chemin;
}

// Waits for the list to be read and shown (the reading runs on a thread of its own).
bool attendreApercu(ParametresClasse& tableau) {
    for (int i = 0; i < 200 && !tableau.apercu()->isVisible(); ++i)
        pause(50);
    return tableau.apercu()->isVisible();
}

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc < 3) {
        std::fprintf(stderr, "usage: tarvelo_classe_drive <shots-dir> <size> [maximised]\n");
        return 2;
    }
    const ResourceTable ressources = ResourceTable::catalogue();
    ApplicationTarvelo app(argc, argv, ressources);
    const QString photos = QString::fromLocal8Bit(argv[1]);
    const QString taille = QString::fromLocal8Bit(argv[2]);
    const bool agrandie = argc > 3 && QByteArray(argv[3]) == "maximised";

    const QStringList classe = creerClasseFactice(ClasseFactice{24, 0, 2026, {2026, 9, 1}, false});
    // A few pupils with settings of their own, as a teacher leaves them.
    for (qsizetype i = 0; i < classe.size(); i += 5) {
        QFile f(QStringLiteral("Eleves/ZRKT1/Param/%1.param").arg(classe[i]));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(QByteArray("oui\n1\nMaju\n4\n1\n26\n") +
                    (i % 2 ? "duree=1.5\nseuil=15\n" : "commandes=maitre\nmajuscules=oui\n"));
    }
    const QStringList listes{ecrireListe(), ecrireListeSansTitres()};

    QtServices services({QStringLiteral(TARVELO_MODULES_CONSTRUITS)});
    DialoguesPilotes dialogues(listes,
                               photos + QStringLiteral("/classe-import-%1.png").arg(taille));
    Services s = services.services();
    QSettings reglages(QStringLiteral("tarvelo-drive.ini"), QSettings::IniFormat);
    const std::unique_ptr<TForm1> jeu = demarrer(
        app, Services{dialogues, s.clock, s.random, s.sounds, s.lifecycle, s.classSummary, s.disk},
        ressources, reglages);
    TForm1& form = *jeu;
    if (agrandie)
        form.showMaximized();

    int code = 0;
    QTimer::singleShot(300, [&] {
        form.activateWindow();
        pause(700);
        form.ui().MenuItem8->trigger();
        ParametresClasse* tableau = form.parametresClasse();
        if (!tableau) {
            code = 1;
            QCoreApplication::exit(code);
            return;
        }
        pause(500);
        // Three pupils chosen for a longer series.
        QTableView* t = tableau->table();
        for (int r : {1, 3, 4})
            t->selectionModel()->select(t->model()->index(r, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        tableau->colonne()->setCurrentIndex(
            tableau->colonne()->findData(game::ModeleClasse::Duree));
        tableau->valeur()->setCurrentIndex(1);
        pause(500);
        photo(photos + QStringLiteral("/classe-parametres-%1.png").arg(taille));
        tableau->importer();
        if (!attendreApercu(*tableau)) {
            code = 1;
            QCoreApplication::exit(code);
            return;
        }
        pause(300);
        photo(photos + QStringLiteral("/classe-apercu-%1.png").arg(taille));
        tableau->apercu()->boutonInscrire()->click();
        // The import runs on a thread of its own; its report comes once it is done.
        while (tableau->importEnCours())
            pause(50);
        pause(300);
        // A list without titles: the teacher picks the first names' column.
        tableau->importer();
        if (attendreApercu(*tableau)) {
            QComboBox* colonne = tableau->apercu()->colonne();
            colonne->setCurrentIndex(1);
            emit colonne->activated(1);
            pause(300);
            photo(photos + QStringLiteral("/classe-colonnes-%1.png").arg(taille));
            tableau->apercu()->boutonAnnuler()->click();
        } else {
            code = 1;
        }
        pause(200);
        tableau->close();
        QCoreApplication::exit(code);
    });
    app.exec();
    return code;
}
