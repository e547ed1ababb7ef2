/*
 * Draws the class sheet and the pupil's sheet on any paged device, and wraps such a drawing into
 * PDF bytes. Each drawing sets the page layout first, then starts Pages, which gives the scale and
 * the printable area, and works in millimetres multiplied by that scale. Page counts are worked
 * out before the rows are drawn, because every foot shows the total. A running index then carries
 * the rows from one page to the next. A painter that cannot start or a page that cannot be added
 * ends the drawing with false, which feuillePdf turns into an empty result.
 */
#include "summary/bilanfeuille.h"

#include "summary/grillemodele.h"

#include "summary/bilangraphique.h"
#include "summary/bilanmodele.h"

#include <QBuffer>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSet>

#include <algorithm>

namespace summary {

namespace {

const QColor grisEntete(0xe8, 0xec, 0xf2);
const QColor grisLigne(0xf6, 0xf7, 0xf9);
const QColor rougeIllisible(0xa0, 0x1c, 0x1c);
// About three pages of a pupil's series.
constexpr qsizetype seriesImprimeesMax = 400;

// The style hint lets Qt pick another sans serif font where DejaVu Sans is not installed. Sizes
// are in points, so they keep their printed size at any resolution.
QFont police(double points, bool gras = false) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(gras);
    return f;
}

QString date(const QDate& jour) {
    return jour.toString(QStringLiteral("dd/MM/yyyy"));
}

// Pages of one sheet: the painter, millimetres in device units, the area
// inside the margins, and the title and page number on each page.
class Pages {
public:
    // Keeps a reference to the device, which must outlive this object. mm and zone hold no usable
    // value until commencer has succeeded.
    Pages(QPagedPaintDevice& feuille, QString titre, const QDate& jour)
        : feuille_(feuille), titre_(std::move(titre)), jour_(jour) {}

    // Must follow mettrePage, since the scale and the area are read from the device's layout at
    // this moment and are not read again.
    bool commencer() {
        if (!p.begin(&feuille_))
            return false;
        // Dots per inch over millimetres per inch: at 300 dpi one millimetre is about 11.8 units,
        // at 600 dpi about 23.6. The same drawing code therefore gives the same sizes at both.
        mm = feuille_.logicalDpiX() / 25.4;
        const QRect r = feuille_.pageLayout().paintRectPixels(feuille_.logicalDpiX());
        // Only the size of the printable rectangle is kept: the painter's origin already lies at
        // the corner inside the margins, so adding the rectangle's own offset would count the
        // margins twice.
        zone = QRectF(0, 0, r.width(), r.height());
        return true;
    }

    // The title line; returns the top of the free area below it.
    double entete() {
        p.setPen(Qt::black);
        p.setFont(police(15, true));
        const QRectF ligne(zone.left(), zone.top(), zone.width(), 9 * mm);
        p.drawText(ligne, Qt::AlignLeft | Qt::AlignVCenter, titre_);
        p.setFont(police(9));
        p.drawText(ligne, Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("le %1").arg(date(jour_)));
        p.setPen(QPen(QColor(0x90, 0x90, 0x90), 0.3 * mm));
        p.drawLine(QPointF(zone.left(), ligne.bottom() + mm),
                   QPointF(zone.right(), ligne.bottom() + mm));
        // The 9 mm title line and 4 mm below it put the free area 13 mm under the top.
        // peindreEleve repeats this 13 when it counts its following pages, so the two must change
        // together.
        return ligne.bottom() + 4 * mm;
    }

    // Rows stop 7 mm above the bottom of the zone: 5 mm for the foot line and 2 mm of space.
    double basDePage() const { return zone.bottom() - 7 * mm; }

    // Leaves its own grey pen and small font set on the painter, as entete does with its own;
    // whoever draws next has to choose a pen and a font again.
    void pied(int page, int total) {
        p.setPen(QColor(0x55, 0x55, 0x55));
        p.setFont(police(8));
        const QRectF ligne(zone.left(), zone.bottom() - 5 * mm, zone.width(), 5 * mm);
        p.drawText(ligne, Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Tarvelo CE1 · ") + titre_);
        p.drawText(ligne, Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("Page %1 / %2").arg(page).arg(total));
    }

    // Adds a blank page only; the caller then draws the title with entete and the foot with pied.
    bool pageSuivante() { return feuille_.newPage(); }

    QPainter p;
    double mm = 1;
    QRectF zone;

private:
    QPagedPaintDevice& feuille_;
    QString titre_;
    QDate jour_;
};

// One line, shortened with an ellipsis when it is too wide. The measure uses the painter's current
// font, so the font must be set before the call.
void texte(QPainter& p, const QRectF& r, const QString& t, Qt::Alignment a) {
    p.drawText(r, static_cast<int>(a),
               QFontMetricsF(p.font()).elidedText(t, Qt::ElideRight, r.width()));
}

// A text that may take two lines: wrapped at word boundaries, its font made
// smaller until it fits the cell, never cut.
void texteRenvoye(QPainter& p, const QRectF& r, const QString& t, Qt::Alignment a) {
    // Starts from the painter's own font, because that one is bound to the device's resolution; a
    // font built afresh would be measured at another scale than the cell.
    QFont f = p.font();
    const int drapeaux = static_cast<int>(a | Qt::AlignVCenter) | Qt::TextWordWrap;
    // Tries sizes half a point apart and keeps the first whose wrapped height fits: from 9 points
    // that is 9, 8.5, 8 and so on, with 5.5 as the smallest.
    for (double taille = f.pointSizeF(); taille >= 5.5; taille -= 0.5) {
        f.setPointSizeF(taille);
        if (QFontMetricsF(f).boundingRect(r, drapeaux, t).height() <= r.height())
            break;
    }
    // The reduced font stays inside save and restore, so the caller's next cell is not drawn
    // smaller too.
    p.save();
    p.setFont(f);
    p.drawText(r, drapeaux, t);
    p.restore();
}

// How a table's rows go over its pages: as few pages as rows of at least
// the smallest height allow, the rows spread evenly over them (so that no
// last page holds a single pupil), as tall as that leaves room for.
struct Pagination {
    int pages = 1;
    int parPremiere = 0;
    int parSuivante = 0;
    double hauteurLigne = 0;
};

// Gets the page count from the smallest row height, then shares the rows out. With room for 30
// rows on the first page and 32 on the others, 35 pupils need 1 + (5 + 31) / 32 = 2 pages, filled
// with 18 and 17 rows rather than 30 and 5.
Pagination paginer(qsizetype lignes, double placePremiere, double placeSuivante, double hauteurMin,
                   double hauteurMax) {
    // An empty class counts as one row, which keeps the divisions below away from zero and still
    // gives one page with its titles.
    const int n = static_cast<int>(std::max<qsizetype>(lignes, 1));
    const int maxPremiere = std::max(1, static_cast<int>(placePremiere / hauteurMin));
    const int maxSuivante = std::max(1, static_cast<int>(placeSuivante / hauteurMin));
    Pagination r;
    if (n <= maxPremiere) {
        r.parPremiere = n;
        r.parSuivante = maxSuivante;
        // A short class does not stretch to fill the page: with 148 mm free, 20 rows could be 7.4
        // mm tall but are held at hauteurMax.
        r.hauteurLigne = std::clamp(placePremiere / n, hauteurMin, hauteurMax);
        return r;
    }
    r.pages = 1 + (n - maxPremiere + maxSuivante - 1) / maxSuivante;
    // The even share is rounded up but may not exceed what the first page holds. With the same 30
    // and 32, 62 pupils on 2 pages would share as 31 each; the first page keeps 30 and the second
    // takes 32.
    r.parPremiere = std::min(maxPremiere, (n + r.pages - 1) / r.pages);
    // Rounded up over the remaining pages, of which there is at least one, since this point is
    // reached only when the rows overflow the first page.
    r.parSuivante = (n - r.parPremiere + r.pages - 2) / (r.pages - 1);
    // One height serves all the pages, so the fuller of the two kinds of page sets it.
    r.hauteurLigne =
        std::clamp(std::min(placePremiere / r.parPremiere, placeSuivante / r.parSuivante),
                   hauteurMin, hauteurMax);
    return r;
}

// Builds the sentence under the title. An unreadable record is counted as such and not among the
// pupils without a series, since its empty list says nothing about what was played: "25 élèves,
// dont 2 sans série jouée ; 1 fiche illisible".
QString resume(const QList<BilanEleve>& classe) {
    int illisibles = 0, sansSerie = 0;
    for (const BilanEleve& e : classe) {
        if (!e.lisible())
            ++illisibles;
        else if (e.series.isEmpty())
            ++sansSerie;
    }
    if (classe.isEmpty())
        return QStringLiteral("Aucun élève n'est inscrit dans %1.").arg(players::dossierEleves);
    QString t = classe.size() == 1 ? QStringLiteral("1 élève")
                                   : QStringLiteral("%1 élèves").arg(classe.size());
    if (sansSerie > 0)
        t += sansSerie == 1 ? QStringLiteral(", dont 1 sans série jouée")
                            : QStringLiteral(", dont %1 sans série jouée").arg(sansSerie);
    if (illisibles > 0)
        t += illisibles == 1 ? QStringLiteral(" ; 1 fiche illisible")
                             : QStringLiteral(" ; %1 fiches illisibles").arg(illisibles);
    // One figure when every pupil has the same pass mark; otherwise each
    // pupil's own mark shows on her row's trend.
    QSet<int> seuils;
    for (const BilanEleve& e : classe)
        if (e.lisible())
            seuils.insert(seuilReussite(e));
    // With no readable record the set is empty and the default mark is shown.
    const QString passe =
        seuils.size() <= 1
            ? QStringLiteral("Une série passe le niveau à partir de %1 points")
                  .arg(seuils.isEmpty() ? pointsPourPasser : *seuils.begin())
            : QStringLiteral("Une série passe le niveau à partir des points choisis pour chaque "
                             "élève (%1 par défaut)")
                  .arg(pointsPourPasser);
    return t + QStringLiteral(". %1 ; la tendance compare les %2 dernières séries.")
                   .arg(passe)
                   .arg(seriesTendance);
}

// Has to run before the painter begins, so that the first page already has this orientation and
// these margins.
void mettrePage(QPagedPaintDevice& feuille, QPageLayout::Orientation sens) {
    feuille.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), sens, QMarginsF(12, 12, 12, 12),
                                      QPageLayout::Millimeter));
}

} // namespace

// Draws the table of results, then the grid of mistakes, in the order of the list it is given. An
// empty class still gives one page of each, with titles and no row.
bool peindreClasse(QPagedPaintDevice& feuille, const QList<BilanEleve>& classe, const QDate& jour) {
    mettrePage(feuille, QPageLayout::Landscape);
    Pages pages(feuille, QStringLiteral("Bilan de la classe"), jour);
    if (!pages.commencer())
        return false;
    QPainter& p = pages.p;
    const double mm = pages.mm;

    // Column widths in millimetres; the remark takes what is left.
    const QList<double> largeurs{30, 15, 15, 22, 17, 17, 17, 28, 18, 36};
    // Holds the edges of the columns: column c runs from x[c] to x[c + 1]. Ten widths and the
    // right edge make eleven columns, which must match titresColonnes and Colonne. On A4 landscape
    // the zone is 273 mm wide and the widths add up to 215, leaving 58 mm for the remark.
    QList<double> x{pages.zone.left()};
    for (double l : largeurs)
        x << x.last() + l * mm;
    x << pages.zone.right();
    const QStringList titres = titresColonnes();
    const double hauteurTitres = 10 * mm;
    // A class of thirty on one page: rows from 4.8 mm (the 9-point text and
    // its margin) up to 6.4 mm when there is room.
    const double hauteurMin = 4.8 * mm, hauteurMax = 6.4 * mm;

    // This call draws the title of page 1 as well as measuring it, which is why the loop below
    // calls entete only from page 2 on. The 8 mm added are for the summary sentence, which later
    // pages do not repeat.
    const double debutPremiere = pages.entete() + 8 * mm;
    const double debutSuivantes = debutPremiere - 8 * mm;
    // Height left for rows under the column titles. On A4 landscape the first page has 186 - 7 -
    // 21 - 10 = 148 mm, so 30 rows of 4.8 mm; the next ones have 156 mm, so 32 rows.
    const auto place = [&](double haut) { return pages.basDePage() - haut - hauteurTitres; };
    const Pagination tableau =
        paginer(classe.size(), place(debutPremiere), place(debutSuivantes), hauteurMin, hauteurMax);
    const int pagesTableau = tableau.pages;
    const double hauteurLigne = tableau.hauteurLigne;
    // Then the mistakes grid, on pages of its own.
    const double debutGrille = debutSuivantes + 8 * mm;
    const Pagination grille =
        paginer(classe.size(), place(debutGrille), place(debutGrille), hauteurMin, hauteurMax);
    const int pagesGrille = grille.pages;
    const int total = pagesTableau + pagesGrille;

    p.setFont(police(9));
    p.setPen(Qt::black);
    texte(p, QRectF(pages.zone.left(), debutPremiere - 8 * mm, pages.zone.width(), 6 * mm),
          resume(classe), Qt::AlignLeft | Qt::AlignVCenter);

    // The cells' texts come from the same model class for every column after the name, asked by
    // row and column; the row number is the pupil's index in classe.
    BilanModele modele;
    modele.setClasse(classe, jour);
    qsizetype suivant = 0;
    for (int page = 1; page <= pagesTableau; ++page) {
        double haut = debutPremiere;
        if (page > 1) {
            if (!pages.pageSuivante())
                return false;
            haut = pages.entete();
        }
        // Column titles.
        p.fillRect(QRectF(x.first(), haut, x.last() - x.first(), hauteurTitres), grisEntete);
        p.setFont(police(8, true));
        p.setPen(Qt::black);
        for (qsizetype c = 0; c < titres.size(); ++c) {
            const QRectF r(x[c] + mm, haut, x[c + 1] - x[c] - 2 * mm, hauteurTitres);
            const Qt::Alignment a =
                (c == 0 || c == titres.size() - 1) ? Qt::AlignLeft : Qt::AlignRight;
            p.drawText(r, static_cast<int>(a | Qt::AlignVCenter) | Qt::TextWordWrap, titres[c]);
        }
        haut += hauteurTitres;

        const int lignes = page == 1 ? tableau.parPremiere : tableau.parSuivante;
        for (int l = 0; l < lignes && suivant < classe.size(); ++l, ++suivant) {
            const BilanEleve& e = classe[suivant];
            const QRectF rangee(x.first(), haut, x.last() - x.first(), hauteurLigne);
            if (l % 2 == 1)
                p.fillRect(rangee, grisLigne);
            p.setFont(police(9, !e.lisible()));
            p.setPen(e.lisible() ? Qt::black : rougeIllisible);
            texte(p, QRectF(x[0] + mm, haut, x[1] - x[0] - 2 * mm, hauteurLigne), e.prenom,
                  Qt::AlignLeft | Qt::AlignVCenter);
            p.setFont(police(9));
            if (!e.lisible()) {
                // The reason takes the whole width beside the name.
                texte(p, QRectF(x[1] + mm, haut, x.last() - x[1] - 2 * mm, hauteurLigne), e.raison,
                      Qt::AlignLeft | Qt::AlignVCenter);
            } else {
                // Starts at 1 because the name is drawn above, in a style that depends on whether
                // the record was read.
                for (int c = 1; c < static_cast<int>(Colonne::Nombre); ++c) {
                    const QModelIndex i = modele.index(static_cast<int>(suivant), c);
                    QRectF r(x[c] + mm, haut, x[c + 1] - x[c] - 2 * mm, hauteurLigne);
                    if (c == static_cast<int>(Colonne::Tendance)) {
                        const QList<int> pts =
                            i.data(BilanModele::RoleDernieresSeries).value<QList<int>>();
                        dessinerTendance(
                            p, QRectF(r.left(), r.top() + 1.2 * mm, 16 * mm, r.height() - 2.4 * mm),
                            pts, seuilReussite(e));
                        // The small curve takes 16 mm and a 1 mm gap follows; the column's text
                        // keeps only the width to the right of them.
                        r.setLeft(r.left() + 17 * mm);
                    }
                    p.setPen(Qt::black);
                    if (c == static_cast<int>(Colonne::Remarque))
                        texteRenvoye(p, r, i.data().toString(), Qt::AlignLeft);
                    else
                        texte(p, r, i.data().toString(), Qt::AlignRight | Qt::AlignVCenter);
                }
            }
            p.setPen(QPen(QColor(0xd0, 0xd4, 0xda), 0.2 * mm));
            p.drawLine(rangee.bottomLeft(), rangee.bottomRight());
            haut += hauteurLigne;
        }
        pages.pied(page, total);
    }

    // The grid: the pupil, each kind's share shaded white to orange, the flag, the advice.
    QList<double> xg{pages.zone.left(), pages.zone.left() + 34 * mm};
    // Seven columns of 19 mm follow the name, so kind k lies between xg[k + 1] and xg[k + 2], the
    // flag between xg[8] and xg[9], and the advice between xg[9] and xg[10]. Another number of
    // kinds means changing the two loops up to 7 and these fixed indexes.
    for (int k = 0; k < 7; ++k)
        xg << xg.last() + 19 * mm;
    xg << xg.last() + 16 * mm << pages.zone.right();
    QStringList titresGrille{QStringLiteral("Prénom")};
    for (exercises::Erreur k : exercises::erreursRangees)
        titresGrille << exercises::libelleErreur(k);
    titresGrille << QStringLiteral("Bloqué") << QStringLiteral("Conseil");
    // The grid goes through the class from the start again.
    suivant = 0;
    for (int page = 1; page <= pagesGrille; ++page) {
        if (!pages.pageSuivante())
            return false;
        double haut = pages.entete();
        p.setFont(police(9, true));
        p.setPen(Qt::black);
        texte(p, QRectF(pages.zone.left(), haut, pages.zone.width(), 6 * mm),
              QStringLiteral("Erreurs des 10 dernières séries (part des réponses)"),
              Qt::AlignLeft | Qt::AlignVCenter);
        haut += 8 * mm;
        p.fillRect(QRectF(xg.first(), haut, xg.last() - xg.first(), hauteurTitres), grisEntete);
        p.setFont(police(8, true));
        for (qsizetype c = 0; c < titresGrille.size(); ++c)
            p.drawText(QRectF(xg[c] + mm, haut, xg[c + 1] - xg[c] - 2 * mm, hauteurTitres),
                       static_cast<int>(Qt::AlignCenter) | Qt::TextWordWrap, titresGrille[c]);
        haut += hauteurTitres;
        const int lignesGrille = page == 1 ? grille.parPremiere : grille.parSuivante;
        for (int l = 0; l < lignesGrille && suivant < classe.size(); ++l, ++suivant) {
            const BilanEleve& e = classe[suivant];
            p.setFont(police(9));
            p.setPen(Qt::black);
            texte(p, QRectF(xg[0] + mm, haut, xg[1] - xg[0] - 2 * mm, grille.hauteurLigne),
                  e.prenom, Qt::AlignLeft | Qt::AlignVCenter);
            for (int k = 0; k < 7; ++k) {
                const QRectF r(xg[k + 1], haut, xg[k + 2] - xg[k + 1], grille.hauteurLigne);
                const std::optional<double> part =
                    e.grille.part(exercises::erreursRangees[static_cast<size_t>(k)]);
                // No share is not the same as a share of zero: the cell stays blank and unshaded
                // instead of showing "0 %".
                if (!part)
                    continue;
                p.fillRect(r, teinteErreur(*part));
                // Each share is rounded by itself, so 0.125 shows as "13 %" and a row's figures
                // need not add up exactly.
                texte(p, r, QStringLiteral("%1 %").arg(std::lround(*part * 100)), Qt::AlignCenter);
            }
            texte(p, QRectF(xg[8], haut, xg[9] - xg[8], grille.hauteurLigne),
                  e.bloque() ? QStringLiteral("bloqué") : QString(), Qt::AlignCenter);
            p.setFont(police(8));
            texteRenvoye(p, QRectF(xg[9] + mm, haut, xg[10] - xg[9] - 2 * mm, grille.hauteurLigne),
                         e.grille.conseil(), Qt::AlignLeft);
            p.setPen(QPen(QColor(0xd0, 0xd4, 0xda), 0.2 * mm));
            p.drawLine(QPointF(xg.first(), haut + grille.hauteurLigne),
                       QPointF(xg.last(), haut + grille.hauteurLigne));
            haut += grille.hauteurLigne;
        }
        pages.pied(pagesTableau + page, total);
    }
    return p.end();
}

// Draws the facts, then the chart, then the list of series, moving haut down after each block so
// that an absent line leaves no gap. The list takes whatever height remains on the first page.
bool peindreEleve(QPagedPaintDevice& feuille, const BilanEleve& eleve, const QDate& jour) {
    mettrePage(feuille, QPageLayout::Portrait);
    Pages pages(feuille, QStringLiteral("Fiche de %1").arg(eleve.prenom), jour);
    if (!pages.commencer())
        return false;
    QPainter& p = pages.p;
    const double mm = pages.mm;
    const QRectF& zone = pages.zone;

    // The list of series flows in three columns below the chart, then over the next pages.
    constexpr int colonnes = 3;
    const double hauteurLigne = 5.2 * mm;
    const double largeurColonne = zone.width() / colonnes;

    double haut = pages.entete();
    p.setFont(police(10));
    p.setPen(Qt::black);
    QStringList faits;
    // Without a readable record there are no figures to draw: the reason fills the sheet's single
    // page.
    if (!eleve.lisible()) {
        p.setPen(rougeIllisible);
        p.drawText(QRectF(zone.left(), haut, zone.width(), 30 * mm),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, eleve.raison);
        pages.pied(1, 1);
        return p.end();
    }
    const std::optional<Resultat> derniere = eleve.derniere();
    const std::optional<int> meilleur = eleve.meilleurScore();
    const std::optional<double> tendance = eleve.tendance();
    QStringList passes;
    for (int n : eleve.niveauxPasses())
        passes << QString::number(n);
    faits << QStringLiteral("Niveau actuel : %1").arg(eleve.niveau)
          << QStringLiteral("Séries jouées : %1").arg(eleve.seriesJouees());
    if (meilleur)
        faits << QStringLiteral("Meilleur score : %1 points").arg(*meilleur);
    faits << QStringLiteral("Niveaux passés : %1")
                 .arg(passes.isEmpty() ? QStringLiteral("aucun")
                                       : passes.join(QStringLiteral(", ")));
    QStringList faits2;
    if (derniere)
        faits2 << QStringLiteral("Dernière série : le %1, niveau %2, %3 points")
                      .arg(date(derniere->date))
                      .arg(derniere->niveau)
                      .arg(derniere->points);
    if (tendance)
        faits2 << QStringLiteral("Tendance : %1 (%2 %3 par série)")
                      .arg(motTendance(*tendance), nombreSigne(*tendance),
                           motPourValeur(*tendance, QStringLiteral("point"),
                                         QStringLiteral("points")));
    texte(p, QRectF(zone.left(), haut, zone.width(), 6 * mm), faits.join(QStringLiteral("   ·   ")),
          Qt::AlignLeft | Qt::AlignVCenter);
    haut += 6 * mm;
    if (!faits2.isEmpty()) {
        texte(p, QRectF(zone.left(), haut, zone.width(), 6 * mm),
              faits2.join(QStringLiteral("   ·   ")), Qt::AlignLeft | Qt::AlignVCenter);
        haut += 6 * mm;
    }

    if (!eleve.lignesInconnues.isEmpty()) {
        QStringList citees;
        for (const QString& l : eleve.lignesInconnues)
            citees << QStringLiteral("« %1 »").arg(l);
        // The count is put in first and the quoted lines last, so a "%1" inside a pupil's file is
        // not taken for a marker.
        texte(p, QRectF(zone.left(), haut, zone.width(), 6 * mm),
              QStringLiteral("Lignes non reconnues, non comptées (%1) : %2")
                  .arg(eleve.lignesInconnues.size())
                  .arg(citees.join(QStringLiteral(", "))),
              Qt::AlignLeft | Qt::AlignVCenter);
        haut += 6 * mm;
    }
    haut += 2 * mm;

    // The chart, laid out at a screen-like size and scaled onto the page; its
    // texts stay texts in a PDF.
    {
        QGraphicsScene scene;
        QChart* graphique = creerGraphique(eleve);
        // The scene takes ownership of the chart and deletes it at the end of this block.
        scene.addItem(graphique);
        const QRectF source(0, 0, 900, 480);
        graphique->setGeometry(source);
        // The target keeps the source's proportions, 186 mm wide by about 99 mm high on A4
        // portrait, so the chart is scaled without distortion or empty bands.
        const QRectF cible(zone.left(), haut, zone.width(),
                           zone.width() * source.height() / source.width());
        scene.render(&p, cible, source);
        haut = cible.bottom() + 4 * mm;
    }

    // The series, oldest first; a long history keeps its most recent ones, so
    // that the sheet stays a few pages.
    QStringList lignes;
    QList<bool> reussies;
    // Zero for a history of up to 400 series. With 450 it is 50, and since the printed number is i
    // + 1 the list starts at "51." and keeps each series' place in the whole history.
    const qsizetype premiere = std::max<qsizetype>(0, eleve.series.size() - seriesImprimeesMax);
    for (qsizetype i = premiere; i < eleve.series.size(); ++i) {
        const Resultat& r = eleve.series[i];
        lignes << QStringLiteral("%1. %2 · niveau %3 · %4 pts")
                      .arg(i + 1)
                      .arg(date(r.date))
                      .arg(r.niveau)
                      .arg(r.points);
        // Filled in step with lignes: the same index gives a line and whether it is printed in
        // bold.
        reussies << exercises::seriePassee(r.points, seuilReussite(eleve));
    }

    // Pages needed: what fits below the chart, then whole pages.
    const auto lignesParColonne = [&](double debut) {
        // At least one line per column, even if the blocks above leave no room; otherwise the
        // division that counts the pages could be by zero.
        return std::max(1, static_cast<int>((pages.basDePage() - debut) / hauteurLigne));
    };
    const double debutListe = haut + 7 * mm;
    const int surPremiere = lignesParColonne(debutListe) * colonnes;
    // Must give the same count as the drawing loop gets from entete on later pages. If it gave
    // more, the loop would end with series left undrawn.
    const int surSuivante = lignesParColonne(pages.zone.top() + 13 * mm) * colonnes;
    const int reste = std::max<int>(0, static_cast<int>(lignes.size()) - surPremiere);
    // Rounds the remainder up to whole pages. If 72 series fit below the chart and 144 on a later
    // page, 400 series leave 328, so 1 + (328 + 143) / 144 = 4 pages.
    const int total = 1 + (reste + surSuivante - 1) / surSuivante;

    p.setFont(police(10, true));
    p.setPen(Qt::black);
    p.drawText(QRectF(zone.left(), haut, zone.width(), 6 * mm), Qt::AlignLeft | Qt::AlignVCenter,
               lignes.isEmpty() ? QStringLiteral("Aucune série jouée.")
               : premiere > 0
                   ? QStringLiteral("Les %1 dernières séries sur %2 (en gras : %3 points ou plus)")
                         .arg(lignes.size())
                         .arg(eleve.series.size())
                         .arg(seuilReussite(eleve))
                   : QStringLiteral("Toutes les séries (en gras : %1 points ou plus)")
                         .arg(seuilReussite(eleve)));
    haut = debutListe;
    qsizetype suivante = 0;
    for (int page = 1; page <= total; ++page) {
        if (page > 1) {
            if (!pages.pageSuivante())
                return false;
            haut = pages.entete();
        }
        const int parColonne = lignesParColonne(haut);
        // Fills a column from top to bottom before going to the next one. suivante moves on in the
        // inner loop alone and is kept across columns and pages.
        for (int c = 0; c < colonnes && suivante < lignes.size(); ++c) {
            for (int l = 0; l < parColonne && suivante < lignes.size(); ++l, ++suivante) {
                p.setFont(police(8.5, reussies[suivante]));
                p.setPen(Qt::black);
                texte(p,
                      QRectF(zone.left() + c * largeurColonne, haut + l * hauteurLigne,
                             largeurColonne - 2 * mm, hauteurLigne),
                      lignes[suivante], Qt::AlignLeft | Qt::AlignVCenter);
            }
        }
        pages.pied(page, total);
    }
    return p.end();
}

// Makes a PDF in memory and leaves the drawing to peindre. The resolution sets the number of
// device units per millimetre, not the size of what is drawn.
QByteArray feuillePdf(const QString& titre, int resolution,
                      const std::function<bool(QPagedPaintDevice&)>& peindre) {
    QByteArray octets;
    {
        // Declared before the writer and so destroyed after it: the writer's device exists for as
        // long as the writer does.
        QBuffer tampon(&octets);
        tampon.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&tampon);
        pdf.setResolution(resolution);
        pdf.setTitle(titre);
        pdf.setCreator(QStringLiteral("Tarvelo CE1"));
        // Bytes already produced by an unfinished drawing are dropped, so an empty array is the
        // caller's sign of failure.
        if (!peindre(pdf))
            return {};
    }
    return octets;
}

} // namespace summary
