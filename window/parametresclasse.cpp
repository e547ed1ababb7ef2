#include "window/parametresclasse.h"

#include "services/services.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

ParametresClasse::ParametresClasse(Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), modele_(new ModeleClasse(this)),
      tri_(new QSortFilterProxyModel(this)), table_(new QTableView(this)),
      colonne_(new QComboBox(this)), valeur_(new QComboBox(this)),
      appliquer_(new QPushButton(QStringLiteral("Appliquer aux élèves choisis"), this)) {
    setWindowTitle(QStringLiteral("Paramètres de la classe"));
    modele_->charger();
    tri_->setSourceModel(modele_);
    tri_->setSortRole(Qt::UserRole);
    table_->setModel(tri_);
    table_->setSortingEnabled(true);
    table_->sortByColumn(ModeleClasse::Eleve, Qt::AscendingOrder);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setAlternatingRowColors(true);
    table_->verticalHeader()->hide();
    // Column widths measured on the first rows only, once the class is read:
    // a class of a thousand would pay for every cell at each change.
    table_->horizontalHeader()->setResizeContentsPrecision(200);
    table_->resizeColumnsToContents();
    connect(modele_, &QAbstractItemModel::modelReset, table_, &QTableView::resizeColumnsToContents);
    connect(modele_, &QAbstractItemModel::dataChanged, table_,
            &QTableView::resizeColumnsToContents);
    table_->horizontalHeader()->setStretchLastSection(true);

    for (int c = ModeleClasse::Niveau; c < ModeleClasse::NbColonnes; ++c)
        colonne_->addItem(modele_->headerData(c, Qt::Horizontal).toString(), c);
    auto* aide = new QLabel(
        QStringLiteral("Choisissez un ou plusieurs élèves (Ctrl ou Maj + clic), puis le "
                       "réglage et sa valeur. Chaque changement est enregistré aussitôt."),
        this);
    aide->setWordWrap(true);
    auto* fermer = new QPushButton(QStringLiteral("Fermer"), this);

    auto* choix = new QHBoxLayout;
    choix->addWidget(new QLabel(QStringLiteral("Réglage :"), this));
    choix->addWidget(colonne_);
    choix->addWidget(new QLabel(QStringLiteral("Valeur :"), this));
    choix->addWidget(valeur_);
    choix->addWidget(appliquer_);
    choix->addStretch();
    choix->addWidget(fermer);
    auto* tout = new QVBoxLayout(this);
    tout->addWidget(aide);
    tout->addWidget(table_, 1);
    tout->addLayout(choix);

    connect(colonne_, &QComboBox::currentIndexChanged, this, &ParametresClasse::colonneChoisie);
    connect(appliquer_, &QPushButton::clicked, this, &ParametresClasse::appliquer);
    connect(fermer, &QPushButton::clicked, this, &QDialog::close);
    colonneChoisie();
    resize(760, 480);
}

void ParametresClasse::colonneChoisie() {
    valeur_->clear();
    valeur_->addItems(ModeleClasse::valeurs(colonne_->currentData().toInt()));
}

void ParametresClasse::appliquer() {
    QList<int> lignes;
    for (const QModelIndex& i : table_->selectionModel()->selectedRows())
        lignes << tri_->mapToSource(i).row();
    if (lignes.isEmpty()) {
        dialogs_.message(this, QStringLiteral("Choisissez d'abord un ou plusieurs élèves."));
        return;
    }
    const QStringList echecs =
        modele_->appliquer(lignes, colonne_->currentData().toInt(), valeur_->currentIndex());
    if (!echecs.isEmpty())
        dialogs_.message(this, echecs.join(QLatin1Char('\n')));
}
