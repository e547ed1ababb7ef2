// The chart of a pupil's series as a screen reader gets it: a table of the
// same series, laid in the chart's corner, seen by nobody and read cell by cell.
#include "summary/bilangraphique.h"

#include <QAccessible>
#include <QChartView>
#include <QGraphicsOpacityEffect>
#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

summary::BilanEleve zoe(int nbSeries) {
    summary::BilanEleve e;
    e.prenom = QStringLiteral("Zoé");
    e.niveau = 3;
    for (int i = 0; i < nbSeries; ++i)
        e.series.append({QDate(2026, 9, 1).addDays(i), 1 + i % 24, i % 30});
    return e;
}

QStringList ligne(const QAbstractItemModel& m, int r) {
    QStringList l;
    for (int c = 0; c < m.columnCount(); ++c)
        l << m.index(r, c).data().toString();
    return l;
}

TEST(TableauGraphique, HasARowForEachSeriesDrawnWithItsNumberDateLevelAndPoints) {
    const struct {
        const char* nom;
        int series;
        int lignes;
        QStringList premiere; // empty: no row
        QStringList derniere;
    } rows[] = {
        {"aucune série", 0, 0, {}, {}},
        {"trois séries",
         3,
         3,
         {"1", "mardi 1 septembre 2026", "1", "0"},
         {"3", "jeudi 3 septembre 2026", "3", "2"}},
        // As the chart: the most recent series only.
        {"plus que le graphique n'en dessine",
         int(summary::seriesDessineesMax) + 5,
         int(summary::seriesDessineesMax),
         {"6", "dimanche 6 septembre 2026", "6", "5"},
         {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.nom);
        std::unique_ptr<QStandardItemModel> m(summary::tableauGraphique(zoe(r.series)));
        EXPECT_EQ(m->rowCount(), r.lignes);
        QStringList titres;
        for (int c = 0; c < m->columnCount(); ++c)
            titres << m->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(titres, (QStringList{QStringLiteral("Série"), QStringLiteral("Date"),
                                       QStringLiteral("Niveau"), QStringLiteral("Points")}));
        if (!r.premiere.isEmpty()) {
            EXPECT_EQ(ligne(*m, 0), r.premiere);
        }
        if (!r.derniere.isEmpty()) {
            EXPECT_EQ(ligne(*m, m->rowCount() - 1), r.derniere);
        }
    }
}

TEST(TableauGraphique, IsGivenToTheChartOnceAndReadByAScreenReader) {
    QChartView vue;
    vue.resize(400, 300);
    vue.show();
    summary::joindreTableau(&vue, zoe(2));
    QTableView* table = summary::tableauDe(&vue);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->model()->rowCount(), 2);
    // Another pupil, or the same read again: the same table, filled again.
    summary::joindreTableau(&vue, zoe(5));
    EXPECT_EQ(vue.findChildren<QTableView*>().size(), 1);
    EXPECT_EQ(summary::tableauDe(&vue), table);
    EXPECT_EQ(table->model()->rowCount(), 5);

    // Seen by nobody, reached with Tab, shown to the reader as a table.
    EXPECT_LE(table->width() * table->height(), 1);
    auto* effet = qobject_cast<QGraphicsOpacityEffect*>(table->graphicsEffect());
    ASSERT_NE(effet, nullptr);
    EXPECT_EQ(effet->opacity(), 0.0);
    EXPECT_TRUE(table->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(table->isVisible());
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(table);
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->role(), QAccessible::Table);
    EXPECT_EQ(i->text(QAccessible::Name),
              QStringLiteral("Zoé : points de chaque série, en tableau"));
    ASSERT_NE(i->tableInterface(), nullptr);
    EXPECT_EQ(i->tableInterface()->rowCount(), 5);
    QAccessibleInterface* cellule = i->tableInterface()->cellAt(1, 3);
    ASSERT_NE(cellule, nullptr);
    EXPECT_EQ(cellule->text(QAccessible::Name), QStringLiteral("1"));
}

} // namespace
