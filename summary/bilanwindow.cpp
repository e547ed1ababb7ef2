/*
 * Shows the class as a sortable table with a grid of errors under it, and below them the chosen
 * pupil's series, chart and wrong answers; it also exports and prints the summary. `actualiser`
 * reads the class, fills `modele_`, then fills the grid from it, and finally chooses the same
 * pupil again. A choice made in either view leads to `montrerEleve`, which sets `choisi_`. That
 * shared state is a name, not a row, because rows move with each sort and reading. The table's
 * rows are those of the proxy `tri_` and must be mapped before they are used with `modele_`; the
 * grid uses its model's rows directly.
 */
#include "summary/bilanwindow.h"

#include "summary/bilanfeuille.h"
#include "summary/bilanfichier.h"
#include "summary/bilangraphique.h"
#include "summary/petitboulier.h"
#include "window/echelleecran.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace summary {

namespace {

const QColor rougeIllisible(0xa0, 0x1c, 0x1c);
const QColor orangeBloque(0xa8, 0x4a, 0x00);
// An unreadable record's row: one cell from the level to the remark.
constexpr int premiereSpan = static_cast<int>(Colonne::Niveau);
// `Niveau` is column 1 and `Nombre` is 11, so the span covers 10 columns, up to and including
// `Remarque`. The name keeps its own cell.
constexpr int largeurSpan = static_cast<int>(Colonne::Nombre) - premiereSpan;

// Unreadable rows in red; the trend column with its small drawing before the figure.
class BilanDelegue : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The base class fills the option from the model first; what follows changes that result and
    // would be overwritten if it came earlier.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // A stuck pupil's name stands out, whatever columns the screen shows.
        if (index.column() == static_cast<int>(Colonne::Prenom) &&
            index.data(BilanModele::RoleBloque).toBool()) {
            option->font.setBold(true);
            option->palette.setColor(QPalette::Text, orangeBloque);
            option->text = QStringLiteral("⚑ ") + option->text;
        }
        if (index.data(BilanModele::RoleLisible).toBool())
            return;
        option->palette.setColor(QPalette::Text, rougeIllisible);
        // The cell spanned over the figures says why there are none.
        if (index.column() == premiereSpan) {
            // The model leaves the level empty on an unreadable record, so the text is fetched
            // from the remark's column, which the span hides.
            option->text =
                index.siblingAtColumn(static_cast<int>(Colonne::Remarque)).data().toString();
            option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        }
    }

    // The base class paints background, selection and figure first, so the small drawing lies on
    // top of them.
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(p, option, index);
        if (index.column() != static_cast<int>(Colonne::Tendance))
            return;
        const QList<int> points = index.data(BilanModele::RoleDernieresSeries).value<QList<int>>();
        const QRectF cadre = QRectF(option.rect).adjusted(4, 4, 0, -4);
        dessinerTendance(*p, QRectF(cadre.left(), cadre.top(), 56, cadre.height()), points,
                         index.data(BilanModele::RoleSeuil).toInt());
    }

    // The 64 extra pixels hold the drawing made in `paint`: 4 of margin, 56 of width and 4 of gap
    // before the right-aligned figure. Change the two together, or the line will run under the
    // digits.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        if (index.column() == static_cast<int>(Colonne::Tendance))
            s.setWidth(s.width() + 64);
        return s;
    }
};

} // namespace

// Returns an empty string when the teacher cancels, which `exporter` takes as nothing to do.
QString QtBilanDialogues::fichierExport(QWidget* parent, const QString& proposition) {
    // Qt's own dialog, in French with the game, whatever the desktop's language.
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Exporter le bilan"), proposition,
                                        QStringLiteral("Tableau CSV (*.csv)"), nullptr,
                                        QFileDialog::DontUseNativeDialog);
}

// The dialog writes its choices into `imprimante` itself. `imprimer` reads them back afterwards,
// notably whether the output is a PDF file and under what name.
bool QtBilanDialogues::choisirImprimante(QWidget* parent, QPrinter& imprimante) {
    QPrintDialog dialogue(&imprimante, parent);
    dialogue.setWindowTitle(QStringLiteral("Imprimer le bilan"));
    return dialogue.exec() == QDialog::Accepted;
}

// `dialogues_` only borrows the object that `dialoguesQt_` owns. Members are initialised in the
// order the class declares them, so the owner has to be declared first.
BilanWindow::BilanWindow(Dialogs& dialogs, const Clock& clock, QWidget* parent)
    : QWidget(parent, Qt::Window), dialogs_(dialogs), clock_(clock),
      dialoguesQt_(std::make_unique<QtBilanDialogues>()), dialogues_(dialoguesQt_.get()) {
    setObjectName(QStringLiteral("BilanWindow"));
    setWindowTitle(QStringLiteral("Bilan de la classe"));
    // Smaller on a netbook's screen than the class summary would like.
    QSize taille(1000, 720);
    if (const QScreen* ecran = screen())
        taille = taille.boundedTo(ecran->availableGeometry().size() * 0.95);
    resize(taille);

    tri_.setSourceModel(&modele_);
    table_ = new QTableView;
    table_->setModel(&tri_);
    table_->setItemDelegate(new BilanDelegue(table_));
    table_->setSortingEnabled(true);
    // The name column sorts by row number, so this opens the table in the roster's order.
    table_->sortByColumn(static_cast<int>(Colonne::Prenom), Qt::AscendingOrder);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setAlternatingRowColors(true);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    table_->setWordWrap(false);
    // Column widths from the first rows only: a class of a thousand would pay
    // for measuring every cell at each reading.
    table_->horizontalHeader()->setResizeContentsPrecision(200);
    // `setModel` gives the view a new selection model, so this connection has to come after it.
    // Setting another model later would leave the connection on the old one.
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& courant) {
                // The view speaks in sorted rows while `montrerEleve` expects a row of `modele_`;
                // -1 means that nobody is chosen.
                const int ligne = courant.isValid() ? tri_.mapToSource(courant).row() : -1;
                montrerEleve(ligne);
                if (ligne >= 0)
                    suivreDansGrille(modele_.eleve(ligne).prenom);
            });

    // Spans belong to the view's rows: laid again after each sort and each reading.
    connect(&tri_, &QAbstractItemModel::layoutChanged, this, &BilanWindow::poserSpans);
    connect(&tri_, &QAbstractItemModel::modelReset, this, &BilanWindow::poserSpans);

    grille_ = new QTableView;
    grille_->setObjectName(QStringLiteral("grilleErreurs"));
    grille_->setModel(&grilleModele_);
    grille_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grille_->setSelectionMode(QAbstractItemView::SingleSelection);
    grille_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grille_->verticalHeader()->hide();
    grille_->horizontalHeader()->setStretchLastSection(true);
    grille_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grille_->horizontalHeader()->setResizeContentsPrecision(200);
    grille_->setWordWrap(false);
    grille_->setToolTip(QString());
    // A pupil's row opens her recent wrong answers below.
    connect(grille_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& courant) {
                // Going through `choisir` moves the table as well. That brings control back to
                // `suivreDansGrille`, which finds the row already current and stops there.
                if (courant.isValid())
                    choisir(grilleModele_.eleve(courant.row()).prenom);
            });
    fautes_ = new QLabel;
    fautes_->setObjectName(QStringLiteral("fautesEleve"));
    fautes_->setWordWrap(true);
    // Names and journal text are shown as they stand: left to guess, the label could take a "<" in
    // them for markup.
    fautes_->setTextFormat(Qt::PlainText);
    fautes_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    listeFautes_ = new QListWidget;
    listeFautes_->setObjectName(QStringLiteral("listeFautes"));
    // The same size is given to `petitBoulier` when the icons are drawn, so they are not scaled.
    listeFautes_->setIconSize(tailleLisible);
    listeFautes_->setSelectionMode(QAbstractItemView::NoSelection);

    resume_ = new QLabel;
    detail_ = new QLabel;
    detail_->setWordWrap(true);
    detail_->setTextFormat(Qt::PlainText);
    graphique_ = new QChartView;
    graphique_->setRenderHint(QPainter::Antialiasing);
    graphique_->setMinimumHeight(260);

    auto* actualiserBouton = new QPushButton(QStringLiteral("Actualiser"));
    auto* exporterBouton = new QPushButton(QStringLiteral("Exporter…"));
    imprimer_ = new QPushButton(QStringLiteral("Imprimer…"));
    auto* menu = new QMenu(imprimer_);
    QAction* classe = menu->addAction(QStringLiteral("La classe entière…"));
    classe->setObjectName(QStringLiteral("imprimerClasse"));
    QAction* eleve = menu->addAction(QStringLiteral("La fiche de l'élève choisi…"));
    eleve->setObjectName(QStringLiteral("imprimerEleve"));
    imprimer_->setMenu(menu);
    // The entry is brought up to date as the menu opens, so changes of `choisi_` elsewhere need
    // not touch it.
    connect(menu, &QMenu::aboutToShow, this, [this, eleve] {
        eleve->setEnabled(!choisi_.isEmpty());
        eleve->setText(choisi_.isEmpty() ? QStringLiteral("La fiche de l'élève choisi…")
                                         : QStringLiteral("La fiche de %1…").arg(choisi_));
    });
    parametres_ = new QPushButton(QStringLiteral("Paramètres de la classe…"));
    parametres_->setObjectName(QStringLiteral("parametresClasse"));
    parametres_->setToolTip(
        QStringLiteral("Le niveau, la durée des séries et les réglages de chaque élève"));
    // Stays hidden until `setParametres` supplies something to open.
    parametres_->hide();
    connect(parametres_, &QPushButton::clicked, this, [this] {
        if (ouvrirParametres_)
            ouvrirParametres_(this, choisi_);
    });
    // With a delay of zero the reading waits for the event loop. Several calls to `aRelire` in a
    // row restart the same timer and cost one reading instead of many.
    relecture_ = new QTimer(this);
    relecture_->setSingleShot(true);
    relecture_->setInterval(0);
    connect(relecture_, &QTimer::timeout, this, [this] {
        // The window may have been closed between the request and the timer.
        if (isVisible())
            actualiser();
    });
    auto* fermer = new QPushButton(QStringLiteral("Fermer"));
    connect(actualiserBouton, &QPushButton::clicked, this, &BilanWindow::actualiser);
    connect(exporterBouton, &QPushButton::clicked, this, &BilanWindow::exporter);
    connect(classe, &QAction::triggered, this, &BilanWindow::imprimerClasse);
    connect(eleve, &QAction::triggered, this, &BilanWindow::imprimerEleve);
    connect(fermer, &QPushButton::clicked, this, &QWidget::close);

    auto* boutons = new QHBoxLayout;
    boutons->addWidget(resume_, 1);
    boutons->addWidget(actualiserBouton);
    boutons->addWidget(exporterBouton);
    boutons->addWidget(imprimer_);
    boutons->addWidget(parametres_);
    boutons->addWidget(fermer);

    auto* bas = new QWidget;
    auto* basLayout = new QVBoxLayout(bas);
    basLayout->setContentsMargins(0, 0, 0, 0);
    basLayout->addWidget(detail_);
    auto* graphiqueEtFautes = new QHBoxLayout;
    graphiqueEtFautes->addWidget(graphique_, 3);
    auto* colonneFautes = new QVBoxLayout;
    colonneFautes->addWidget(fautes_);
    colonneFautes->addWidget(listeFautes_, 1);
    graphiqueEtFautes->addLayout(colonneFautes, 2);
    basLayout->addLayout(graphiqueEtFautes, 1);

    auto* titreGrille = new QLabel(QStringLiteral("Erreurs des 10 dernières séries (part des "
                                                  "réponses ; le nombre au survol)"));
    auto* haut = new QWidget;
    auto* hautLayout = new QVBoxLayout(haut);
    hautLayout->setContentsMargins(0, 0, 0, 0);
    hautLayout->addWidget(table_, 3);
    hautLayout->addWidget(titreGrille);
    hautLayout->addWidget(grille_, 2);

    auto* partage = new QSplitter(Qt::Vertical);
    partage->addWidget(haut);
    partage->addWidget(bas);
    partage->setStretchFactor(0, 1);
    partage->setStretchFactor(1, 1);
    partage->setChildrenCollapsible(false);
    partage->setSizes({420, 310});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boutons);
    layout->addWidget(partage, 1);

    // Puts the lower half in its state for nobody chosen. It touches the labels, the list and the
    // chart view, so all of them must exist by now.
    montrerEleve(-1);
    // Comes last because `appliquerEchelle` sets up both tables and measures their columns.
    // Without a known screen the window keeps its ordinary text size.
    if (const QScreen* ecran = screen())
        appliquerEchelle(ecran->availableGeometry().size());
}

BilanWindow::~BilanWindow() = default;

void BilanWindow::appliquerEchelle(QSize ecran) {
    // Kept in a member because `tailleOuverture` scales the opening size with it later.
    echelle_ = echelleecran::echellePour(ecran);
    echelleecran::agrandirTexte(this, echelle_);
    // Rows as tall as their text, and the headers' text with them.
    const int ligne = QFontMetrics(font()).height() + qRound(8 * echelle_);
    for (QTableView* t : {table_, grille_}) {
        // The vertical header is hidden but still decides the height of the rows.
        t->verticalHeader()->setDefaultSectionSize(ligne);
        t->horizontalHeader()->setFont(font());
    }
    table_->resizeColumnsToContents();
    grille_->resizeColumnsToContents();
}

// Old spans are cleared first: they are tied to row numbers, and after a sort the same number may
// belong to a readable pupil, whose figures would be hidden.
void BilanWindow::poserSpans() {
    table_->clearSpans();
    for (int i = 0; i < tri_.rowCount(); ++i)
        if (!tri_.index(i, 0).data(BilanModele::RoleLisible).toBool())
            table_->setSpan(i, premiereSpan, 1, largeurSpan);
}

void BilanWindow::actualiser() {
    // A copy, not a reference: `choisir` receives it and leads to `montrerEleve`, which rewrites
    // `choisi_` on the way.
    const QString avant = choisi_;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The table's model is filled before the grid's, which takes its pupils from it. Both
    // therefore show one and the same reading.
    modele_.setClasse(lireClasse(), clock_.today());
    grilleModele_.setClasse(modele_.classe());
    // Each override cursor set must be restored once, or the waiting cursor stays on the whole
    // application.
    QApplication::restoreOverrideCursor();
    table_->resizeColumnsToContents();
    grille_->resizeColumnsToContents();
    // Opened at a size that shows every column (a later reading does not
    // undo what the teacher chose).
    if (!isVisible()) {
        const QScreen* ecran = screen();
        // Must follow `resizeColumnsToContents`, because the opening size is computed from the
        // measured columns. With no screen, an invalid rectangle means no upper limit.
        resize(tailleOuverture(ecran ? ecran->availableGeometry() : QRect()));
    }

    int illisibles = 0;
    for (const BilanEleve& e : modele_.classe())
        illisibles += e.lisible() ? 0 : 1;
    const qsizetype n = modele_.classe().size();
    // For 24 pupils of whom 2 cannot be read, the line says "24 élèves, 2 fiches illisibles".
    // Unreadable records are counted among the pupils.
    QString texte = n == 0   ? QStringLiteral("Aucun élève inscrit.")
                    : n == 1 ? QStringLiteral("1 élève")
                             : QStringLiteral("%1 élèves").arg(n);
    if (illisibles == 1)
        texte += QStringLiteral(", 1 fiche illisible");
    else if (illisibles > 1)
        texte += QStringLiteral(", %1 fiches illisibles").arg(illisibles);
    resume_->setText(texte);
    // Called even if the pupil is the same, since her figures may have changed. If her name has
    // left the class, the choice is cleared.
    choisir(avant);
}

// A request made while the window is hidden is dropped, not remembered.
void BilanWindow::aRelire() {
    if (isVisible())
        relecture_->start();
}

// Passing an empty function hides the button again.
void BilanWindow::setParametres(OuvrirParametres ouvrir) {
    ouvrirParametres_ = std::move(ouvrir);
    parametres_->setVisible(static_cast<bool>(ouvrirParametres_));
}

// Copies the pupils in the order now on screen, so the CSV export and the printed class sheet
// follow the column the teacher sorted by.
QList<BilanEleve> BilanWindow::classeTriee() const {
    QList<BilanEleve> classe;
    classe.reserve(tri_.rowCount());
    for (int i = 0; i < tri_.rowCount(); ++i)
        classe << modele_.eleve(tri_.mapToSource(tri_.index(i, 0)).row());
    return classe;
}

QSize BilanWindow::tailleOuverture(const QRect& ecran) const {
    // The columns as measured, the table's frame and scroll bar, the margins.
    const int marges =
        layout() ? layout()->contentsMargins().left() + layout()->contentsMargins().right() : 0;
    const int colonnes = table_->horizontalHeader()->length() + 2 * table_->frameWidth() +
                         table_->verticalScrollBar()->sizeHint().width() + marges + 8;
    // At scale 1 with columns needing 1240 pixels, the size is 1240 by 720. A screen of 1024 by
    // 600 then limits it to 95 %, 973 by 570, and the table scrolls sideways.
    QSize taille(std::max(qRound(1000 * echelle_), colonnes), qRound(720 * echelle_));
    if (ecran.isValid())
        taille = taille.boundedTo(ecran.size() * 0.95);
    return taille;
}

// Chooses a pupil by name in both views and shows her figures. An empty or unknown name clears the
// choice everywhere.
void BilanWindow::choisir(const QString& prenom) {
    const int ligne = prenom.isEmpty() ? -1 : modele_.ligneDe(prenom);
    if (ligne < 0) {
        table_->selectionModel()->clearSelection();
        table_->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
        grille_->selectionModel()->clearSelection();
        grille_->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
        // Clearing the current index reaches this through the selection signal only if a row was
        // current, so it is also called directly.
        montrerEleve(-1);
        return;
    }
    // From the model's row to the view's: row 3 of the roster may be shown first after a sort.
    const QModelIndex i = tri_.mapFromSource(modele_.index(ligne, 0));
    table_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect |
                                                     QItemSelectionModel::Rows);
    suivreDansGrille(prenom);
    // The selection signal stays silent when her row is already the current one, as when she is
    // chosen twice. The direct calls make sure the grid and the figures are still refreshed.
    montrerEleve(ligne);
    // Her figures below may have changed the table's height: her row is
    // brought into sight once the window is laid out again.
    table_->scrollTo(i);
    // The persistent index follows the row if a sort comes in between and turns invalid if the
    // model is reset, hence the test. Having `table_` as context cancels the call if the table is
    // destroyed first.
    QTimer::singleShot(0, table_, [table = table_, rang = QPersistentModelIndex(i)] {
        if (rang.isValid())
            table->scrollTo(rang);
    });
}

void BilanWindow::suivreDansGrille(const QString& prenom) {
    // The grid shows the same pupil: her row chosen and in sight there too.
    for (int r = 0; r < grilleModele_.rowCount(); ++r) {
        if (grilleModele_.eleve(r).prenom != prenom)
            continue;
        const QModelIndex g = grilleModele_.index(r, 0);
        // This test ends the round trip between the two views: setting the current row here
        // triggers `choisir` through the grid's own signal. The scrolling below is done in either
        // case.
        if (grille_->selectionModel()->currentIndex().row() != r)
            grille_->selectionModel()->setCurrentIndex(g, QItemSelectionModel::ClearAndSelect |
                                                              QItemSelectionModel::Rows);
        grille_->scrollTo(g);
        break;
    }
}

QString BilanWindow::eleveChoisi() const {
    return choisi_;
}

// Expects a row of `modele_`; any row outside it empties the lower half. It also sets `choisi_`,
// on which printing, the settings button and the next reading depend.
void BilanWindow::montrerEleve(int ligne) {
    if (ligne < 0 || ligne >= modele_.rowCount()) {
        choisi_.clear();
        fautes_->clear();
        fautes_->hide();
        listeFautes_->clear();
        listeFautes_->hide();
        detail_->setText(
            QStringLiteral("Choisissez un élève dans le tableau pour voir ses séries."));
        graphique_->hide();
        return;
    }
    const BilanEleve& e = modele_.eleve(ligne);
    choisi_ = e.prenom;
    // Comes before the test on `lisible`, so the part drawn from the journal is filled in for an
    // unreadable record too.
    montrerFautes(e);
    if (!e.lisible()) {
        detail_->setText(e.raison);
        graphique_->hide();
        return;
    }
    QString texte = e.series.isEmpty()
                        ? QStringLiteral("%1 est au niveau %2 et n'a encore joué aucune série.")
                              .arg(e.prenom)
                              .arg(e.niveau)
                        : QStringLiteral("%1 est au niveau %2 ; %3.")
                              .arg(e.prenom)
                              .arg(e.niveau)
                              .arg(nombreDe(e.seriesJouees(), QStringLiteral("série jouée"),
                                            QStringLiteral("séries jouées")));
    // With 5 unknown lines the text gives the count, 5, then quotes the first three, cut at 60
    // characters each, and ends with "…". With 3 or fewer there is no ellipsis.
    if (!e.lignesInconnues.isEmpty()) {
        QStringList montrees;
        for (const QString& l : e.lignesInconnues.mid(0, 3))
            montrees << QStringLiteral("« %1 »").arg(l.left(60));
        texte += QStringLiteral("\nLignes non reconnues, non comptées (%1) : %2%3")
                     .arg(e.lignesInconnues.size())
                     .arg(montrees.join(QStringLiteral(", ")))
                     .arg(e.lignesInconnues.size() > 3 ? QStringLiteral("…") : QString());
    }
    detail_->setText(texte);
    // `setChart` takes ownership of the new chart and hands the old one back to the caller. The
    // old pointer is therefore fetched first and deleted only once the view has let go of it;
    // otherwise each pupil viewed would leave a chart in memory.
    QChart* ancien = graphique_->chart();
    graphique_->setChart(creerGraphique(e));
    delete ancien;
    // Must be repeated for each chart, or a screen reader would go on reading the previous pupil's
    // figures.
    joindreTableau(graphique_, e);
    graphique_->show();
}

// Fills the label and the list beside the chart from the pupil's `grille`. With no answer in the
// journal, a single sentence replaces both the advice and the list.
void BilanWindow::montrerFautes(const BilanEleve& e) {
    const GrilleEleve& g = e.grille;
    listeFautes_->clear();
    if (g.reponses == 0) {
        fautes_->setText(QStringLiteral("Aucune réponse dans le journal de %1.").arg(e.prenom));
        fautes_->show();
        listeFautes_->hide();
        return;
    }
    QStringList lignes;
    if (!g.conseil().isEmpty())
        lignes << QStringLiteral("Conseil : %1.").arg(g.conseil());
    if (e.bloque())
        lignes << QStringLiteral("Bloqué au niveau %1 : trois séries de suite sous %2 points.")
                      .arg(e.series.last().niveau)
                      .arg(seuilReussite(e));
    QStringList temps;
    for (auto it = g.medianeParNiveau.begin(); it != g.medianeParNiveau.end(); ++it)
        temps << QStringLiteral("niveau %1 : %2").arg(it.key()).arg(texteDuree(it.value()));
    // There is at least one answer here, the case of none having returned above.
    lignes << QStringLiteral("Temps médian de réponse : %1.").arg(temps.join(QStringLiteral(", ")));
    lignes << (g.fautes.isEmpty()
                   ? QStringLiteral("Aucune réponse fausse dans les 10 dernières séries.")
                   : QStringLiteral("Réponses fausses récentes (nombre demandé → réponse) :"));
    fautes_->setText(lignes.join(QLatin1Char('\n')));
    fautes_->show();

    // The same mistake made again counts once, with how many times; the
    // beads the pupil left show on the small abacus beside it.
    for (const FauteGroupee& groupe : fautesGroupees(g.fautes)) {
        const LigneJournal& f = groupe.faute;
        // Giving the list as parent both adds the item and hands over its ownership. For the icon,
        // rods the journal recorded come before the number given. A number such as 407 is split
        // into the digits 4, 0 and 7, one per rod; anything outside 0 to 999 does not fit three
        // rods and gets no icon.
        auto* item = new QListWidgetItem(
            QStringLiteral("%1 : %2").arg(texteFaute(groupe), exercises::libelleErreur(f.erreur)),
            listeFautes_);
        // The abacus as the pupil left it; at writing levels, the number typed.
        if (f.tiges)
            item->setIcon(
                QIcon(petitBoulier(*f.tiges, tailleLisible.width(), tailleLisible.height())));
        else if (f.donne >= 0 && f.donne <= 999)
            item->setIcon(QIcon(petitBoulier({f.donne / 100, f.donne / 10 % 10, f.donne % 10},
                                             tailleLisible.width(), tailleLisible.height())));
    }
    // Shows the list again after a pupil for whom it was hidden, and hides it if this one has no
    // wrong answer.
    listeFautes_->setVisible(!g.fautes.isEmpty());
}

// True only if the file was written. Cancelling also returns false but shows no message, unlike a
// refused folder or a failed write.
bool BilanWindow::exporter() {
    // The system may know no documents folder and return an empty path; the home folder then
    // serves.
    const QString dossier = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString proposition =
        QDir(dossier.isEmpty() ? QDir::homePath() : dossier)
            .filePath(QStringLiteral("bilan-classe-%1.csv")
                          .arg(clock_.today().toString(QStringLiteral("yyyy-MM-dd"))));
    QString chemin = dialogues_->fichierExport(this, proposition);
    if (chemin.isEmpty())
        return false;
    // Tested after the dialog, since the teacher can pick a folder other than the one proposed.
    if (dansDossierEleves(chemin)) {
        dialogs_.message(this, refusDossierEleves());
        return false;
    }
    const BilanEnregistre fait = enregistrerBilan(chemin, csvClasse(classeTriee(), clock_.today()));
    if (!fait.ecrit)
        dialogs_.message(this, fait.message);
    return fait.ecrit;
}

bool BilanWindow::imprimerClasse() {
    return imprimer(true);
}

bool BilanWindow::imprimerEleve() {
    return imprimer(false);
}

bool BilanWindow::imprimer(bool classe) {
    // Looked up by name, as rows may have changed since the choice. The class sheet does not use
    // it and prints with nobody chosen; a pupil's sheet stops here without one.
    const int ligne = modele_.ligneDe(choisi_);
    if (!classe && ligne < 0)
        return false;
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setDocName(classe ? QStringLiteral("Bilan de la classe")
                                 : QStringLiteral("Fiche de %1").arg(choisi_));
    // Set before the dialog opens, so that the teacher finds these settings there and can still
    // change them.
    imprimante.setPageOrientation(classe ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (!dialogues_->choisirImprimante(this, imprimante))
        return false;
    // Takes any paged device, so one drawing serves both the printer and the PDF made in memory.
    // It captures local variables by reference and must not outlive this call.
    const auto peindre = [&](QPagedPaintDevice& feuille) {
        return classe ? peindreClasse(feuille, classeTriee(), clock_.today())
                      : peindreEleve(feuille, modele_.eleve(ligne), clock_.today());
    };
    // An empty path means paper, or a PDF output with no file name; both are painted straight to
    // the printer.
    const QString pdf =
        imprimante.outputFormat() == QPrinter::PdfFormat ? imprimante.outputFileName() : QString();
    if (pdf.isEmpty()) {
        const bool fait = peindre(imprimante);
        if (!fait)
            dialogs_.message(this, QStringLiteral("L'impression n'a pas pu se faire sur "
                                                  "l'imprimante choisie."));
        return fait;
    }
    if (dansDossierEleves(pdf)) {
        dialogs_.message(this, refusDossierEleves());
        return false;
    }
    // A PDF file is written whole or not at all, as the CSV export is.
    const QByteArray octets = feuillePdf(imprimante.docName(), imprimante.resolution(), peindre);
    // No bytes means the drawing failed. Returning before `enregistrerBilan` leaves a file already
    // at that path as it was.
    if (octets.isEmpty()) {
        dialogs_.message(this,
                         QStringLiteral("Le bilan n'a pas pu être dessiné pour « %1 ».").arg(pdf));
        return false;
    }
    const BilanEnregistre fait = enregistrerBilan(pdf, octets);
    if (!fait.ecrit)
        dialogs_.message(this, fait.message);
    return fait.ecrit;
}

} // namespace summary
