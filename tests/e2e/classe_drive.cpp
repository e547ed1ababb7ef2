// Opens "Paramètres de la classe" over a made-up class through the real
// window, for screenshots, then imports a class list of forty names and shows
// its report:
//
//   tarvelo_classe_drive <shots-dir> <size> [maximised]
//
// Writes classe-parametres-<size>.png and classe-import-<size>.png. Run in an
// empty working directory under a virtual X server with a window manager
// (scripts/classe-screenshots.sh); screenshots with ImageMagick's `import`.
#include "app/demarrage.h"
#include "app/qtservices.h"
#include "tests/e2e/photo.h"
#include "tests/support/classefactice.h"
#include "ui_tform1.h"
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
#include <QRegularExpression>
#include <QSettings>
#include <QTableView>
#include <QTimer>
#include <cstdio>

namespace {

// The game's own boxes, but the adult gate answered at once and the class
// list chosen without its file dialog; the import's report is photographed
// while it shows, then closed.
class DialoguesPilotes : public QtDialogs {
public:
    DialoguesPilotes(QString liste, QString photoRapport)
        : liste_(std::move(liste)), photoRapport_(std::move(photoRapport)) {}

    std::optional<QString> ask(QWidget* parent, const QString& question) override {
        static const QRegularExpression produit(QStringLiteral("(\\d+) × (\\d+)"));
        const QRegularExpressionMatch m = produit.match(question);
        if (m.hasMatch())
            return QString::number(m.captured(1).toInt() * m.captured(2).toInt());
        return QtDialogs::ask(parent, question);
    }
    std::optional<QString> chooseFile(QWidget*, const QString&, const QString&) override {
        return liste_;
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
    QString liste_;
    QString photoRapport_;
};

// Forty names as a teacher's spreadsheet gives them: a title, pupils already
// registered, one twice, a look-alike, a name too long, an empty line.
QString ecrireListe() {
    const QString chemin = QStringLiteral("ce1-2026.csv");
    QByteArray contenu("Pr\xC3\xA9nom;Naissance\n");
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
        contenu += QByteArray(nom) + ";2019\n";
    QFile f(chemin);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(contenu);
    return chemin;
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
    const QString liste = ecrireListe();

    QtServices services({QStringLiteral(TARVELO_MODULES_CONSTRUITS)});
    DialoguesPilotes dialogues(liste, photos + QStringLiteral("/classe-import-%1.png").arg(taille));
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
        // The import runs on a thread of its own; its report comes once it is done.
        while (tableau->importEnCours())
            pause(50);
        pause(300);
        tableau->close();
        QCoreApplication::exit(code);
    });
    app.exec();
    return code;
}
