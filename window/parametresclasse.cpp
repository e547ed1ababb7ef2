/*
 * Runs the teacher's class window: a sorted table over one ModeleClasse, and around it the buttons
 * that change settings, rename, archive, erase and import pupils. Table rows belong to the sorting
 * proxy and are mapped to the model's rows before the model is asked anything by row. An import
 * goes through lire(), a preview, then executer(), the two ends on a background thread; import_
 * stays set from the choice of the file until the import is finished or dropped, and it decides
 * whether the window may close. Changes to who is in the class are announced with classeChangee().
 */
#include "window/parametresclasse.h"

#include "players/gestion.h"
#include "services/services.h"
#include "window/accessibilite.h"
#include "window/archivesclasse.h"
#include "window/echelleecran.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace {

const QString filtreListes =
    QStringLiteral("Listes de classe (*.txt *.csv *.tsv);;Tous les fichiers (*)");

// The room the window takes at first in its parent: most of it on a large
// screen, never less than its design size unless the screen is smaller.
constexpr QSize tailleDessin(760, 480);
constexpr qreal partDuParent = 0.7;

// "Zoé", "Zoé et Léo", "Zoé, Léo et Emma".
QString enToutesLettres(const QStringList& noms) {
    // Leaves before last(), which needs a list that is not empty: no name gives an empty string,
    // one name gives itself.
    if (noms.size() < 2)
        return noms.join(QString());
    return noms.mid(0, noms.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" et ") +
           noms.last();
}

} // namespace

// The order of the steps counts. ajouterDonneesEleves() places its widgets next to ones already in
// the layouts, colonneChoisie() fills the value list before suivreSelection() looks a value up in
// it, and the text is scaled before tailleInitiale() measures the columns.
ParametresClasse::ParametresClasse(Dialogs& dialogs, players::DepotClasse& classe, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), modele_(new game::ModeleClasse(classe, this)),
      tri_(new QSortFilterProxyModel(this)), table_(new QTableView(this)),
      colonne_(new QComboBox(this)), valeur_(new QComboBox(this)),
      appliquer_(new QPushButton(QStringLiteral("Appliquer aux élèves choisis"), this)),
      renommer_(new QPushButton(QStringLiteral("Renommer…"), this)),
      archiver_(new QPushButton(QStringLiteral("Archiver"), this)),
      archives_(new QPushButton(QStringLiteral("Élèves archivés…"), this)),
      importer_(new QPushButton(QStringLiteral("Importer une liste…"), this)),
      importEnCours_(new QWidget(this)), texteImport_(new QLabel(importEnCours_)),
      barreImport_(new QProgressBar(importEnCours_)),
      annulerImport_(new QPushButton(QStringLiteral("Annuler"), importEnCours_)),
      apercu_(new ApercuImport(this)), derniere_(new QWidget(this)),
      texteDerniere_(new QLabel(derniere_)),
      annulerImportation_(new QPushButton(QStringLiteral("Annuler cette importation"), derniere_)),
      // The pupils of the last import are erased wholly, as "Effacer…" does.
      effacement_([&classe](const QString& nom) { classe.effacer(players::Emplacement{nom}); }),
      lanceur_([this](const std::function<void()>& travail, const std::function<void()>& fini) {
          lancerSurUnFil(travail, fini);
      }) {
    setWindowTitle(QStringLiteral("Paramètres de la classe"));
    modele_->charger();
    tri_->setSourceModel(modele_);
    // Rows are ordered by what the model gives under Qt::UserRole, not by the text displayed.
    tri_->setSortRole(Qt::UserRole);
    table_->setModel(tri_);
    table_->setSortingEnabled(true);
    table_->sortByColumn(game::ModeleClasse::Eleve, Qt::AscendingOrder);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Nothing is edited in the cells: a setting changes only through the two lists and appliquer_.
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setAlternatingRowColors(true);
    table_->verticalHeader()->hide();
    // Column widths measured on the first rows only, once the class is read:
    // a class of a thousand would pay for every cell at each change.
    table_->horizontalHeader()->setResizeContentsPrecision(200);
    ajusterColonnes();
    connect(modele_, &QAbstractItemModel::modelReset, this, &ParametresClasse::ajusterColonnes);
    connect(modele_, &QAbstractItemModel::dataChanged, this, &ParametresClasse::ajusterColonnes);
    table_->horizontalHeader()->setStretchLastSection(true);

    // "très longue (×2)" and "réservé à l'enseignant" read whole.
    valeur_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The model's column goes in as the item's data, so that the other methods read it with
    // currentData() and never have to work it out from the position in the list.
    for (int c = game::ModeleClasse::Niveau; c < game::ModeleClasse::NbColonnes; ++c)
        colonne_->addItem(modele_->headerData(c, Qt::Horizontal).toString(), c);
    auto* aide = new QLabel(
        QStringLiteral("Choisissez un ou plusieurs élèves (Ctrl ou Maj + clic), puis le "
                       "réglage et sa valeur. Chaque changement est enregistré aussitôt."),
        this);
    aide->setWordWrap(true);
    auto* fermer = new QPushButton(QStringLiteral("Fermer"), this);
    // Enter in the table never archives nor renames anyone.
    for (QPushButton* b : {renommer_, archiver_, archives_, importer_, annulerImport_})
        b->setAutoDefault(false);
    renommer_->setToolTip(QStringLiteral("Changer le prénom de l'élève choisi : sa fiche, ses "
                                         "réglages et son journal le suivent."));
    archiver_->setToolTip(QStringLiteral("Ranger les élèves choisis dans les archives : ils ne "
                                         "sont plus dans la liste des joueurs ni dans le bilan."));
    importer_->setToolTip(QStringLiteral("Inscrire les élèves d'un fichier texte ou CSV : un "
                                         "prénom par ligne, ou un tableau avec une colonne "
                                         "« Prénom »."));

    auto* eleves = new QHBoxLayout;
    eleves->addWidget(new QLabel(QStringLiteral("Élèves :"), this));
    eleves->addWidget(renommer_);
    eleves->addWidget(archiver_);
    eleves->addStretch();
    eleves->addWidget(archives_);
    eleves->addWidget(importer_);
    // Shown while an import runs: "12 / 40" and "Annuler".
    barreImport_->setFormat(QStringLiteral("%v / %m"));
    annulerImport_->setToolTip(QStringLiteral("Arrêter l'import : les élèves déjà inscrits le "
                                              "restent."));
    auto* progression = new QHBoxLayout(importEnCours_);
    progression->setContentsMargins(0, 0, 0, 0);
    progression->addWidget(texteImport_);
    progression->addWidget(barreImport_, 1);
    progression->addWidget(annulerImport_);
    importEnCours_->hide();
    // The list read, before anything is written.
    apercu_->hide();
    connect(apercu_, &ApercuImport::confirme, this, &ParametresClasse::confirmerImport);
    connect(apercu_, &ApercuImport::abandonne, this, &ParametresClasse::abandonnerImport);
    // "Dernière importation : 24 élèves inscrits. [Annuler cette importation]"
    annulerImportation_->setAutoDefault(false);
    annulerImportation_->setToolTip(
        QStringLiteral("Effacer les élèves que la dernière importation a inscrits et qui n'ont "
                       "pas encore joué."));
    auto* ligneDerniere = new QHBoxLayout(derniere_);
    ligneDerniere->setContentsMargins(0, 0, 0, 0);
    ligneDerniere->addWidget(texteDerniere_, 1);
    ligneDerniere->addWidget(annulerImportation_);
    connect(annulerImportation_, &QPushButton::clicked, this,
            &ParametresClasse::annulerImportation);
    montrerDerniereImportation();
    auto* choix = new QHBoxLayout;
    auto* titreReglage = new QLabel(QStringLiteral("Réglage :"), this);
    titreReglage->setBuddy(colonne_);
    choix->addWidget(titreReglage);
    choix->addWidget(colonne_);
    titreValeur_ = new QLabel(QStringLiteral("Valeur :"), this);
    titreValeur_->setBuddy(valeur_);
    choix->addWidget(titreValeur_);
    choix->addWidget(valeur_);
    choix->addWidget(appliquer_);
    choix->addStretch();
    choix->addWidget(fermer);
    auto* tout = new QVBoxLayout(this);
    tout->addWidget(aide);
    tout->addWidget(table_, 1);
    tout->addWidget(apercu_, 1);
    tout->addLayout(eleves);
    tout->addWidget(importEnCours_);
    tout->addWidget(derniere_);
    tout->addLayout(choix);
    ajouterImages(tout, classe);

    connect(colonne_, &QComboBox::currentIndexChanged, this, &ParametresClasse::colonneChoisie);
    connect(appliquer_, &QPushButton::clicked, this, &ParametresClasse::appliquer);
    connect(renommer_, &QPushButton::clicked, this, &ParametresClasse::renommer);
    connect(archiver_, &QPushButton::clicked, this, &ParametresClasse::archiver);
    connect(archives_, &QPushButton::clicked, this, &ParametresClasse::ouvrirArchives);
    connect(importer_, &QPushButton::clicked, this, &ParametresClasse::importer);
    connect(annulerImport_, &QPushButton::clicked, this, &ParametresClasse::annulerImport);
    connect(fermer, &QPushButton::clicked, this, &QDialog::close);
    // Read by a screen reader by what they set and for whom, not by their
    // value: by their own name, or on Linux by the label they have as buddy.
    colonne_->setAccessibleName(QStringLiteral("Réglage"));
    titreReglage->setAccessibleName(QStringLiteral("Réglage"));
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ParametresClasse::nommerValeurs);
    // A selection model cleared by a model reset emits no selectionChanged, so the reset is
    // followed too; otherwise the spoken name would keep pupils who are no longer selected.
    connect(tri_, &QAbstractItemModel::modelReset, this, &ParametresClasse::nommerValeurs);
    ajouterDonneesEleves(eleves, tout);
    colonneChoisie();
    suivreSelection();
    if (const QScreen* ecran = screen())
        appliquerEchelle(ecran->availableGeometry().size());
    tailleInitiale();
}

// Adds the erase, data and new year buttons and the journal's retention block to layouts the
// constructor has already filled. Places are found from neighbours: effacer_ goes just after
// archiver_, donnees_ just after effacer_. activerOperations() uses the three buttons made here,
// so it must not be called earlier.
void ParametresClasse::ajouterDonneesEleves(QHBoxLayout* eleves, QVBoxLayout* tout) {
    // Set first, because the retention block below is given it.
    lanceurDisque_ = lanceurSurUnFil(this);
    effacer_ = new QPushButton(QStringLiteral("Effacer…"), this);
    effacer_->setAutoDefault(false);
    effacer_->setToolTip(QStringLiteral("Effacer définitivement l'élève choisi : sa fiche, ses "
                                        "réglages, son journal et les renvois de ses anciens "
                                        "prénoms."));
    eleves->insertWidget(eleves->indexOf(archiver_) + 1, effacer_);
    connect(effacer_, &QPushButton::clicked, this, &ParametresClasse::effacer);
    donnees_ = new QPushButton(QStringLiteral("Données…"), this);
    donnees_->setAutoDefault(false);
    donnees_->setToolTip(QStringLiteral("Voir les fichiers que le jeu garde sur l'élève choisi, "
                                        "et les copier pour ses parents."));
    eleves->insertWidget(eleves->indexOf(effacer_) + 1, donnees_);
    connect(donnees_, &QPushButton::clicked, this, &ParametresClasse::donnees);
    conservation_ = new ConservationJournal(dialogs_, *modele_, lanceurDisque_, this);
    nouvelleAnnee_ = new QPushButton(QStringLiteral("Nouvelle année scolaire…"), conservation_);
    nouvelleAnnee_->setAutoDefault(false);
    nouvelleAnnee_->setToolTip(QStringLiteral("Garder le bilan de l'année, puis archiver ou "
                                              "effacer les élèves qui quittent la classe."));
    conservation_->layout()->addWidget(nouvelleAnnee_);
    connect(nouvelleAnnee_, &QPushButton::clicked, this, &ParametresClasse::ouvrirNouvelleAnnee);
    tout->insertWidget(tout->indexOf(importEnCours_) + 1, conservation_);
}

// An open window is closed and a new one built, so its tick list starts from the present class.
// The new dialog keeps references to modele_'s object and lanceurDisque_, which must stay in place
// as long as it is open.
void ParametresClasse::ouvrirNouvelleAnnee() {
    if (fenetreNouvelleAnnee_)
        fenetreNouvelleAnnee_->close();
    fenetreNouvelleAnnee_ =
        new NouvelleAnnee(dialogs_, *modele_, ecrireBilan_, lanceurDisque_, this);
    // Closing the window deletes it, so the test at the top of this method relies on the member
    // turning null at that moment.
    fenetreNouvelleAnnee_->setAttribute(Qt::WA_DeleteOnClose);
    fenetreNouvelleAnnee_->setWindowModality(Qt::WindowModal);
    // Pupils may have gone into the archives, so an open archives window is read again along with
    // the table.
    connect(fenetreNouvelleAnnee_, &NouvelleAnnee::classeChangee, this, [this] {
        recharger();
        if (fenetreArchives_)
            fenetreArchives_->charger();
        emit classeChangee();
    });
    fenetreNouvelleAnnee_->show();
}

void ParametresClasse::donnees() {
    const QStringList choisis = elevesChoisis();
    // The window shows one pupil's files, so no choice and a choice of several are both turned
    // down, each with its own message.
    if (choisis.size() != 1) {
        dialogs_.message(this, choisis.isEmpty() ? QStringLiteral("Choisissez d'abord un élève.")
                                                 : QStringLiteral("Choisissez un seul élève."));
        return;
    }
    // The window open for an earlier choice is replaced, not reused: it was built for that pupil.
    if (fenetreDonnees_)
        fenetreDonnees_->close();
    fenetreDonnees_ = new FenetreDonneesEleve(dialogs_, *modele_, {choisis.first(), false},
                                              feuille_, lanceurDisque_, this);
    fenetreDonnees_->setAttribute(Qt::WA_DeleteOnClose);
    fenetreDonnees_->setWindowModality(Qt::WindowModal);
    fenetreDonnees_->show();
}

// Works on exactly one pupil, unlike archiver(), which takes several. The function passed last is
// the follow-up: it reads the table again with no row selected, refreshes the archives window if
// there is one, and announces the change.
void ParametresClasse::effacer() {
    const QStringList choisis = elevesChoisis();
    if (choisis.size() != 1) {
        dialogs_.message(this, choisis.isEmpty()
                                   ? QStringLiteral("Choisissez d'abord l'élève à effacer.")
                                   : QStringLiteral("Choisissez un seul élève à effacer."));
        return;
    }
    demanderEffacement(this, dialogs_, *modele_, {choisis.first(), false}, lanceurDisque_, [this] {
        recharger();
        if (fenetreArchives_)
            fenetreArchives_->charger();
        emit classeChangee();
    });
}

// Adds the line that tells who is chosen and keeps it up to date. The call at the end gives it its
// first text, since no signal has been emitted yet.
void ParametresClasse::suivreSelection() {
    choixTexte_ = new QLabel(this);
    choixTexte_->setObjectName(QStringLiteral("choixEleves"));
    choixTexte_->setWordWrap(true);
    // Under the table, above the pupils' buttons.
    if (auto* tout = qobject_cast<QVBoxLayout*>(layout()))
        tout->insertWidget(tout->indexOf(table_) + 1, choixTexte_);
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ParametresClasse::selectionChangee);
    // Slots run in the order they were connected: colonneChoisie(), connected in the constructor,
    // refills the value list first, and only then does selectionChangee() look for the pupil's
    // value in it. The other way round, the search would go through the values of the previous
    // setting.
    connect(colonne_, &QComboBox::currentIndexChanged, this, &ParametresClasse::selectionChangee);
    selectionChangee();
}

// Runs when the selection or the setting changes. With nobody chosen, only the text is updated and
// the value list stays as it is.
void ParametresClasse::selectionChangee() {
    const QStringList choisis = elevesChoisis();
    if (choisis.isEmpty())
        choixTexte_->setText(QStringLiteral("Aucun élève choisi : cliquez sur un élève, ou sur "
                                            "plusieurs avec Ctrl ou Maj."));
    else if (choisis.size() == 1)
        choixTexte_->setText(QStringLiteral("Élève choisi : %1.").arg(choisis.first()));
    else
        choixTexte_->setText(QStringLiteral("%1 élèves choisis : %2. « Appliquer aux élèves "
                                            "choisis » leur donne la même valeur à tous.")
                                 .arg(choisis.size())
                                 .arg(enToutesLettres(choisis)));
    // The value list opens on the first chosen pupil's value.
    if (choisis.isEmpty())
        return;
    const QModelIndexList lignes = table_->selectionModel()->selectedRows();
    // selectedRows() promises no order, so the topmost row is searched for: with rows 5, 2 and 7
    // selected, row 2 gives the value.
    QModelIndex premiere = lignes.first();
    for (const QModelIndex& i : lignes)
        if (i.row() < premiere.row())
            premiere = i;
    // The comparison is made on the displayed text. When the list has no such text, findText()
    // gives -1 and the current value is left alone.
    const int i = valeur_->findText(
        premiere.siblingAtColumn(colonne_->currentData().toInt()).data().toString());
    if (i >= 0)
        valeur_->setCurrentIndex(i);
}

// Enlarges the window's text for the given screen size, then what follows from it: the header's
// font, the height of the rows and the column widths. With a font 20 pixels high and a scale of
// 1.5, a row is 20 + 12 = 32 pixels high.
void ParametresClasse::appliquerEchelle(QSize ecran) {
    const qreal echelle = echelleecran::echellePour(ecran);
    echelleecran::agrandirTexte(this, echelle);
    table_->horizontalHeader()->setFont(font());
    table_->verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() +
                                                    qRound(8 * echelle));
    ajusterColonnes();
}

// The thread works on the object import_ owns, and the members are destroyed after this body, so
// the thread must have ended by then. An import is asked to stop first, to shorten the wait. The
// completion function is not run in this case.
ParametresClasse::~ParametresClasse() {
    if (import_)
        import_->annuler();
    if (fil_) {
        fil_->wait();
        delete fil_;
    }
}

void ParametresClasse::ajusterColonnes() {
    table_->resizeColumnsToContents();
    // A very long name (an import of "NOM Prénom Prénom…") is cut short with
    // "…" rather than pushing the settings out of sight.
    const int nomMax = table_->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 16;
    // The limit is the width of sixteen "M": at 12 pixels each, a name column wider than 192
    // pixels is brought back to 192, and a narrower one keeps its width.
    if (table_->columnWidth(game::ModeleClasse::Eleve) > nomMax)
        table_->setColumnWidth(game::ModeleClasse::Eleve, nomMax);
}

// Works out the first size in steps, each of which may override the one before: the design size,
// the share of the parent, the width of the columns, the room on the screen, and last the layout's
// minimum. A parent of 1600 by 1000 gives 1120 by 700 after the second step.
void ParametresClasse::tailleInitiale() {
    QSize taille = tailleDessin;
    if (const QWidget* p = parentWidget())
        taille = taille.expandedTo((QSizeF(p->size()) * partDuParent).toSize());
    // Wide enough for every column where the screen allows it.
    const QMargins marges = layout()->contentsMargins();
    // The header's length is the sum of the column widths; the frame, the scroll bar and the
    // layout's margins are added so that no column is hidden behind them.
    const int colonnes = table_->horizontalHeader()->length() + 2 * table_->frameWidth() +
                         table_->verticalScrollBar()->sizeHint().width() + marges.left() +
                         marges.right();
    taille = taille.expandedTo(QSize(colonnes, 0));
    // A netbook's screen, its panel taken off: the window and its frame fit on
    // it; as tall as it allows, for as many pupils as can be seen at once.
    if (const QScreen* ecran = screen()) {
        // For 1366 by 728 available, the room is 1350 by 688. boundedTo() caps both sides, then
        // the height is raised to all of the room, so 1120 by 700 becomes 1120 by 688 and 1120 by
        // 500 would become 1120 by 688 as well.
        const QSize place = ecran->availableGeometry().size() - QSize(16, 40);
        taille = taille.boundedTo(place);
        taille.setHeight(std::max(taille.height(), place.height()));
    }
    // Comes after the screen's limit and so wins over it: the window never opens smaller than its
    // contents need.
    resize(taille.expandedTo(minimumSizeHint()));
}

// Fills the list with the values of the chosen setting. appliquer() passes the position in this
// list to the model, so the entries must stay in the order valeurs() gives them.
void ParametresClasse::colonneChoisie() {
    valeur_->clear();
    valeur_->addItems(game::ModeleClasse::valeurs(colonne_->currentData().toInt()));
    nommerValeurs();
}

void ParametresClasse::nommerValeurs() {
    if (!titreValeur_)
        return; // the constructor has not laid the labels out yet
    // The name is built from both the setting and the pupils chosen, which is why this runs at
    // each change of setting or selection.
    const QString nom = accessibilite::nomReglage(colonne_->currentText(), elevesChoisis());
    valeur_->setAccessibleName(nom);
    titreValeur_->setAccessibleName(nom);
}

// Gives the names from top to bottom as the table shows them, whatever the order of the clicks. An
// empty list means that nobody is chosen.
QStringList ParametresClasse::elevesChoisis() const {
    QModelIndexList lignes = table_->selectionModel()->selectedRows();
    std::sort(lignes.begin(), lignes.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList noms;
    for (const QModelIndex& i : std::as_const(lignes))
        noms << modele_->eleve(tri_->mapToSource(i).row()).nom;
    return noms;
}

// Reads the class again and drops the selection. With a name, it then selects that pupil's row and
// scrolls to it; a name that is not in the class leaves nothing selected.
void ParametresClasse::recharger(const QString& nom) {
    modele_->charger();
    table_->clearSelection();
    if (nom.isEmpty())
        return;
    for (int r = 0; r < tri_->rowCount(); ++r)
        if (tri_->index(r, game::ModeleClasse::Eleve).data().toString() == nom) {
            table_->selectRow(r);
            table_->scrollTo(tri_->index(r, game::ModeleClasse::Eleve));
        }
}

void ParametresClasse::choisirEleve(const QString& nom) {
    recharger(nom);
}

void ParametresClasse::appliquer() {
    // All the rows are translated before the model is touched: a changed value may make the proxy
    // sort again, and the view's row numbers would then point to other pupils.
    QList<int> lignes;
    for (const QModelIndex& i : table_->selectionModel()->selectedRows())
        lignes << tri_->mapToSource(i).row();
    if (lignes.isEmpty()) {
        dialogs_.message(this, QStringLiteral("Choisissez d'abord un ou plusieurs élèves."));
        return;
    }
    // The value goes as its position in the list, not as text. The model returns its failures,
    // shown one per line; nothing is said when it returns none.
    const QStringList echecs =
        modele_->appliquer(lignes, colonne_->currentData().toInt(), valeur_->currentIndex());
    if (!echecs.isEmpty())
        dialogs_.message(this, echecs.join(QLatin1Char('\n')));
}

void ParametresClasse::renommer() {
    const QStringList choisis = elevesChoisis();
    if (choisis.size() != 1) {
        dialogs_.message(this, choisis.isEmpty()
                                   ? QStringLiteral("Choisissez d'abord l'élève à renommer.")
                                   : QStringLiteral("Choisissez un seul élève à renommer."));
        return;
    }
    const QString& ancien = choisis.first();
    const std::optional<QString> saisie =
        dialogs_.askWith(this, QStringLiteral("Nouveau prénom de %1 :").arg(ancien), ancien);
    // Cancelling and typing only spaces both leave the pupil as they are, without a message.
    if (!saisie || saisie->trimmed().isEmpty())
        return;
    // A rename can fail in two ways: an exception from the record, after which the class is read
    // again, or a refusal of the name returned in `r`, after which the table is left as it is.
    players::NomExamine r;
    try {
        r = modele_->renommer(ancien, *saisie);
    } catch (const players::FicheError& e) {
        // The table is read again before the message, with the pupil still selected under the
        // former name.
        recharger(ancien);
        dialogs_.message(this, e.message());
        return;
    }
    if (r.refus != players::RefusNom::Aucun) {
        dialogs_.message(this, QStringLiteral("Le prénom de %1 n'a pas été changé : %2.")
                                   .arg(ancien, players::raisonRefus(r)));
        return;
    }
    // The name to select is the one the model returned, which need not be the text typed.
    recharger(r.nom);
    // A name that comes back the same changes nothing in the list of players, so no signal is
    // sent.
    if (r.nom != ancien)
        emit classeChangee();
}

// Archives the chosen pupils one after the other on the window's own thread, after one
// confirmation for all of them. Successes and failures are gathered separately and told in a
// single message.
void ParametresClasse::archiver() {
    const QStringList choisis = elevesChoisis();
    if (choisis.isEmpty()) {
        dialogs_.message(this, QStringLiteral("Choisissez d'abord un ou plusieurs élèves."));
        return;
    }
    if (!dialogs_.confirm(this, QStringLiteral("Archiver %1 ?").arg(enToutesLettres(choisis)),
                          QStringLiteral("Archiver")))
        return;
    QStringList faits, echecs;
    for (const QString& nom : choisis) {
        // The exception is caught inside the loop, so the pupils after a failure are still
        // archived.
        try {
            modele_->archiver(nom);
            faits << nom;
        } catch (const players::FicheError& e) {
            echecs << e.message();
        }
    }
    // Done even when every pupil failed, so that the table shows what is really stored; the signal
    // below needs at least one success.
    recharger();
    if (fenetreArchives_)
        fenetreArchives_->charger();
    if (!faits.isEmpty())
        emit classeChangee();
    QString texte = players::bilanDeplacements(QStringLiteral("Archivés"), faits,
                                               QStringLiteral("Non archivés"), echecs);
    if (!faits.isEmpty())
        texte += QStringLiteral("\n\nIls ne sont plus dans la liste des joueurs ni dans le bilan. "
                                "« Élèves archivés… » les remet dans la classe.");
    dialogs_.message(this, texte);
}

void ParametresClasse::ouvrirArchives() {
    // An open archives window is refreshed and brought forward, where the data and new year
    // windows are closed and rebuilt.
    if (fenetreArchives_) {
        fenetreArchives_->charger();
        fenetreArchives_->raise();
        fenetreArchives_->activateWindow();
        return;
    }
    fenetreArchives_ = new ArchivesClasse(dialogs_, *modele_, this);
    fenetreArchives_->setAttribute(Qt::WA_DeleteOnClose);
    fenetreArchives_->setWindowModality(Qt::WindowModal);
    fenetreArchives_->remplacerLanceurDisque(lanceurDisque_);
    // Restored pupils are back in the class, so the table has to be read again before the change
    // is announced.
    connect(fenetreArchives_, &ArchivesClasse::restaures, this, [this] {
        recharger();
        emit classeChangee();
    });
    // Passed on as this window's own signal, without reading the table again.
    connect(fenetreArchives_, &ArchivesClasse::effaces, this, &ParametresClasse::classeChangee);
    fenetreArchives_->show();
}

// Starts an import and leaves at once; listeLue() takes over when the file has been read. A set
// import_ means one is already under way, and the call then does nothing.
void ParametresClasse::importer() {
    if (import_)
        return;
    const std::optional<QString> fichier =
        dialogs_.chooseFile(this, QStringLiteral("Importer une liste d'élèves"), filtreListes);
    if (!fichier)
        return;
    // Only the file's name, without its folder, is kept for the messages.
    fichierImport_ = QFileInfo(*fichier).fileName();
    import_ = modele_->importation(*fichier);
    // Queued from the import's thread: the window answers all along.
    connect(import_.get(), &game::ImportClasse::listeLue, this, [this](int noms) {
        barreImport_->setRange(0, noms);
        barreImport_->setValue(0);
    });
    connect(import_.get(), &game::ImportClasse::avance, this, [this](int faits, int total) {
        barreImport_->setRange(0, total);
        barreImport_->setValue(faits);
    });
    texteImport_->setText(QStringLiteral("Lecture de « %1 » :").arg(fichierImport_));
    barreImport_->setRange(0, 0); // moving until the list is read
    annulerImport_->setEnabled(true);
    importEnCours_->show();
    // The other operations stay off through the preview and the writing too: they come back only
    // when the import is refused, dropped or finished.
    activerOperations(false);
    // The thread gets a plain pointer while import_ keeps the ownership, so import_ must not be
    // reset before the work has ended.
    game::ImportClasse* import = import_.get();
    lanceur_([import] { import->lire(); }, [this] { listeLue(); });
}

// Runs once lire() has ended. A refused list, or a window that was asked to close meanwhile, ends
// the import here; otherwise the preview takes the table's place and waits for confirmerImport()
// or abandonnerImport().
void ParametresClasse::listeLue() {
    importEnCours_->hide();
    const QString refus = import_->refus(fichierImport_);
    if (!refus.isEmpty() || fermerApresImport_) {
        // Must come before close() below: closeEvent() holds the window open as long as import_ is
        // set.
        import_.reset();
        activerOperations(true);
        if (!refus.isEmpty())
            dialogs_.report(this, QStringLiteral("Importer une liste"), refus);
        if (fermerApresImport_) {
            fermerApresImport_ = false;
            close();
        }
        return;
    }
    table_->hide();
    apercu_->montrer(*import_, fichierImport_);
    apercu_->show();
    apercu_->boutonInscrire()->setFocus();
}

// Second half of the import: the table comes back, and the pupils are written on the thread, with
// the progress counted over those to be entered.
void ParametresClasse::confirmerImport() {
    if (!import_)
        return;
    apercu_->hide();
    table_->show();
    texteImport_->setText(QStringLiteral("Inscription des élèves de « %1 » :").arg(fichierImport_));
    barreImport_->setRange(0, int(import_->aInscrire().size()));
    annulerImport_->setEnabled(true);
    importEnCours_->show();
    game::ImportClasse* import = import_.get();
    lanceur_([import] { import->executer(); }, [this] { finirImport(); });
}

// import_ can be dropped directly here because no thread is using it during the preview: lire()
// has ended and executer() has not begun.
void ParametresClasse::abandonnerImport() {
    apercu_->hide();
    table_->show();
    import_.reset();
    activerOperations(true);
}

// Runs `travail` on a new thread, then `fini` on the window's thread, since the window is the
// receiver of the connection. There is a single fil_, so a second launch must wait until the first
// has finished.
void ParametresClasse::lancerSurUnFil(const std::function<void()>& travail,
                                      const std::function<void()>& fini) {
    fil_ = QThread::create(travail);
    connect(fil_, &QThread::finished, this, [this, fini] {
        fil_->wait(); // the few instructions after `finished`
        delete fil_;
        fil_ = nullptr;
        // Called last, with fil_ already null, because it may close the window, and the destructor
        // waits on fil_ when it is set.
        fini();
    });
    fil_->start();
}

void ParametresClasse::finirImport() {
    // Empties import_ at once, so that close() at the end is not held back, while the results stay
    // readable until this method returns.
    const std::unique_ptr<game::ImportClasse> fait = std::move(import_);
    importEnCours_->hide();
    activerOperations(true);
    recharger();
    montrerDerniereImportation();
    const QList<players::EleveImporte>& eleves = fait->eleves();
    // A list where nobody was entered leaves the class as it was, so the signal waits for at least
    // one pupil marked Inscrit.
    if (std::any_of(eleves.begin(), eleves.end(), [](const players::EleveImporte& e) {
            return e.issue == players::Issue::Inscrit;
        }))
        emit classeChangee();
    if (!fait->erreur().isEmpty())
        dialogs_.message(this, fait->erreur());
    else
        dialogs_.report(this, QStringLiteral("Importer une liste"), fait->rapport(fichierImport_));
    // The report is given first, then the close that was put off during the import takes place.
    if (fermerApresImport_) {
        fermerApresImport_ = false;
        close();
    }
}

// Sets the text from the number of pupils recorded for the last import: 1 has its own wording, 24
// gives "24 élèves inscrits", and 0 hides the whole line with its button.
void ParametresClasse::montrerDerniereImportation() {
    const int n = int(modele_->derniereImportation().size());
    texteDerniere_->setText(
        n == 1 ? QStringLiteral("Dernière importation : 1 élève inscrit.")
               : QStringLiteral("Dernière importation : %1 élèves inscrits.").arg(n));
    derniere_->setVisible(n > 0);
}

void ParametresClasse::annulerImportation() {
    // Undoing creates no import_, so it has its own flag against being started twice.
    if (import_ || annulationEnCours_)
        return;
    annulationEnCours_ = true;
    activerOperations(false);
    auto resultat = std::make_shared<game::AnnulationImport>();
    // The thread is given the store's address and a copy of the erasing function, so that it does
    // not read the window's members while it works.
    players::DepotClasse* depot = &modele_->depot();
    const game::Effacement effacer = effacement_;
    lanceur_([resultat, depot, effacer] { *resultat = game::annulerImportation(*depot, effacer); },
             [this, resultat] {
                 annulationEnCours_ = false;
                 activerOperations(true);
                 recharger();
                 montrerDerniereImportation();
                 if (!resultat->effaces.isEmpty())
                     emit classeChangee();
                 dialogs_.report(this, QStringLiteral("Annuler cette importation"),
                                 game::rapportAnnulation(*resultat));
             });
}

// Only asks for the stop. import_ stays set until the thread has ended, and the import then
// finishes through listeLue() or finirImport() as usual.
void ParametresClasse::annulerImport() {
    if (!import_)
        return;
    import_->annuler();
    // One request is enough; the button is turned on again when the next step or import starts.
    annulerImport_->setEnabled(false);
    texteImport_->setText(QStringLiteral("Arrêt de l'import en cours…"));
}

// Switches everything that changes or opens pupils' data, all at once. annulerImport_ is left out
// on purpose, as it has to work while the others are off.
void ParametresClasse::activerOperations(bool actif) {
    for (QPushButton* b : {appliquer_, renommer_, archiver_, archives_, importer_,
                           annulerImportation_, effacer_, donnees_, nouvelleAnnee_})
        b->setEnabled(actif);
}

void ParametresClasse::reject() {
    // Escape over the list read goes back to the table, nothing written.
    if (import_ && apercu_->isVisible()) {
        abandonnerImport();
        return;
    }
    if (import_) {
        // The window stays open while the thread works; the flag makes listeLue() or finirImport()
        // close it afterwards.
        fermerApresImport_ = true;
        annulerImport();
        return;
    }
    QDialog::reject();
}

// Unlike Escape, closing the window during the preview drops the list and goes on to close:
// import_ is then null and the next test lets the event through. While a thread is working, the
// event is refused and the close is put off as in reject().
void ParametresClasse::closeEvent(QCloseEvent* event) {
    if (import_ && apercu_->isVisible())
        abandonnerImport();
    if (import_) {
        event->ignore();
        fermerApresImport_ = true;
        annulerImport();
        return;
    }
    QDialog::closeEvent(event);
}
