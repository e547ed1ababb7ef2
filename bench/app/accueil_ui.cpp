// Writes the welcome screen alone, as a layout of its own, from the main
// window's layout: the same file with the central widget keeping only its
// "Entree" panel, the menus kept, the tab order and connections (which name
// the panels left out) dropped, and the form named "Accueil".
// Usage: accueil_ui <tform1.ui> <accueil.ui>
// The start-up benchmark builds that screen alone to show how much of the
// game's start-up it costs by itself.
#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: accueil_ui <tform1.ui> <accueil.ui>\n", stderr);
        return 2;
    }
    QFile entree(QString::fromLocal8Bit(argv[1]));
    QFile sortie(QString::fromLocal8Bit(argv[2]));
    if (!entree.open(QIODevice::ReadOnly) || !sortie.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "accueil_ui: cannot open %s or %s\n", argv[1], argv[2]);
        return 1;
    }
    QXmlStreamReader lu(&entree);
    QXmlStreamWriter ecrit(&sortie);
    // The names of the open elements: <ui>, the form's <widget>, the central <widget>...
    QStringList chemin;
    bool panneauGarde = false;
    while (!lu.atEnd()) {
        lu.readNext();
        if (lu.isStartElement()) {
            const QString nom = lu.name().toString();
            const bool sousLeFond = chemin == QStringList{"ui", "widget", "widget"};
            if (sousLeFond && nom == QLatin1String("widget") &&
                lu.attributes().value(QLatin1String("name")) != QLatin1String("Entree")) {
                lu.skipCurrentElement();
                continue;
            }
            panneauGarde = panneauGarde || (sousLeFond && nom == QLatin1String("widget"));
            if (chemin == QStringList{"ui"} &&
                (nom == QLatin1String("tabstops") || nom == QLatin1String("connections"))) {
                lu.skipCurrentElement();
                continue;
            }
            if (chemin == QStringList{"ui"} && nom == QLatin1String("class")) {
                lu.readElementText();
                ecrit.writeTextElement(QStringLiteral("class"), QStringLiteral("Accueil"));
                continue;
            }
            chemin << nom;
        } else if (lu.isEndElement()) {
            chemin.removeLast();
        }
        ecrit.writeCurrentToken(lu);
    }
    if (lu.hasError() || !panneauGarde) {
        std::fprintf(stderr, "accueil_ui: %s: %s\n", argv[1],
                     lu.hasError() ? qPrintable(lu.errorString()) : "no \"Entree\" panel");
        return 1;
    }
    return 0;
}
