// The small pictures of the README's table of mistakes: for each kind, its
// example as two small abacuses side by side, the number asked and the one
// the pupil set, drawn as the class summary draws them, the rods that differ
// shaded, the numbers written under them.
//
//   tarvelo_erreurs_images <dossier>      (scripts/erreurs-images.sh: into docs/)
#include "exercises/erreurs.h"
#include "summary/petitboulier.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

struct Exemple {
    exercises::Erreur erreur;
    int demande;
    int donne;
};

// The first example of each row of the README's table.
const Exemple exemples[] = {
    {exercises::Erreur::CinqPourUn, 7, 3},  {exercises::Erreur::Cinq, 8, 3},
    {exercises::Erreur::Inversion, 19, 91}, {exercises::Erreur::Tige, 7, 70},
    {exercises::Erreur::Zero, 19, 109},     {exercises::Erreur::Un, 14, 13},
    {exercises::Erreur::Autre, 7, 0},
};

exercises::Tiges tiges(int n) {
    return {n / 100 % 10, n / 10 % 10, n % 10};
}

constexpr int largeur = 200, hauteur = 90;
constexpr int cote = 62; // each small abacus
const QColor orange(251, 167, 12);

// One abacus in `cadre`, the rods that differ from `autre` shaded behind it,
// and its number under it.
void dessiner(QPainter& p, const QRectF& cadre, int nombre, const exercises::Tiges& autre) {
    const exercises::Tiges t = tiges(nombre);
    const double tige = cadre.width() / 3.0;
    for (int i = 0; i < 3; ++i)
        if (t[static_cast<size_t>(i)] != autre[static_cast<size_t>(i)]) {
            QColor fond = orange;
            fond.setAlpha(110);
            p.setPen(Qt::NoPen);
            p.setBrush(fond);
            p.drawRoundedRect(
                QRectF(cadre.left() + tige * i + 2, cadre.top() + 2, tige - 4, cadre.height() - 4),
                3, 3);
        }
    summary::dessinerPetitBoulier(p, cadre, t);
    QFont police(QStringLiteral("DejaVu Sans"));
    police.setPixelSize(19);
    police.setBold(true);
    p.setFont(police);
    p.setPen(QColor(40, 40, 40));
    p.drawText(QRectF(cadre.left() - 20, cadre.bottom() + 2, cadre.width() + 40, 24),
               Qt::AlignCenter, QString::number(nombre));
}

QImage image(const Exemple& e) {
    QImage img(largeur, hauteur, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF gauche(22, 3, cote, cote), droite(largeur - 22 - cote, 3, cote, cote);
    dessiner(p, gauche, e.demande, tiges(e.donne));
    dessiner(p, droite, e.donne, tiges(e.demande));
    // The arrow from the number asked to the number set.
    const double y = gauche.center().y();
    p.setPen(QPen(QColor(90, 90, 90), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(gauche.right() + 9, y), QPointF(droite.left() - 9, y));
    QPainterPath pointe;
    pointe.moveTo(droite.left() - 7, y);
    pointe.lineTo(droite.left() - 15, y - 6);
    pointe.lineTo(droite.left() - 15, y + 6);
    pointe.closeSubpath();
    p.setBrush(QColor(90, 90, 90));
    p.drawPath(pointe);
    return img;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tarvelo_erreurs_images <dossier>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir dossier(QString::fromLocal8Bit(argv[1]));
    int code = 0;
    for (const Exemple& e : exemples) {
        // An example the game would not put in this row would mislead the reader.
        if (exercises::classer(e.demande, e.donne, tiges(e.donne)) != e.erreur) {
            std::fprintf(stderr, "%d -> %d is not of kind %s\n", e.demande, e.donne,
                         qPrintable(exercises::codeErreur(e.erreur)));
            code = 1;
            continue;
        }
        const QString fichier =
            dossier.filePath(QStringLiteral("faute-%1.png").arg(exercises::codeErreur(e.erreur)));
        if (!image(e).save(fichier)) {
            std::fprintf(stderr, "%s: not written\n", qPrintable(fichier));
            code = 1;
            continue;
        }
        std::printf("%s\n", qPrintable(fichier));
    }
    return code;
}
