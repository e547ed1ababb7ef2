#include "window/archivesclasse.h"

#include "game/modeleclasse.h"
#include "players/gestion.h"
#include "services/services.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

ArchivesClasse::ArchivesClasse(Dialogs& dialogs, game::ModeleClasse& classe, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), classe_(classe), liste_(new QListWidget(this)),
      restaurer_(new QPushButton(QStringLiteral("Restaurer"), this)) {
    setWindowTitle(QStringLiteral("Élèves archivés"));
    auto* aide = new QLabel(QStringLiteral("Les élèves archivés ne sont plus dans la liste des "
                                           "joueurs ni dans le bilan ; leurs fiches sont gardées "
                                           "dans le dossier Archives. Choisissez-en un ou "
                                           "plusieurs, puis « Restaurer » pour les remettre dans "
                                           "la classe."),
                            this);
    aide->setWordWrap(true);
    liste_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* fermer = new QPushButton(QStringLiteral("Fermer"), this);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(restaurer_);
    boutons->addStretch();
    boutons->addWidget(fermer);
    auto* tout = new QVBoxLayout(this);
    tout->addWidget(aide);
    tout->addWidget(liste_, 1);
    tout->addLayout(boutons);
    connect(restaurer_, &QPushButton::clicked, this, &ArchivesClasse::restaurer);
    connect(fermer, &QPushButton::clicked, this, &QDialog::close);
    connect(liste_, &QListWidget::itemDoubleClicked, this, &ArchivesClasse::restaurer);
    charger();
    resize(420, 400);
}

void ArchivesClasse::charger() {
    liste_->clear();
    liste_->addItems(classe_.archives());
    restaurer_->setEnabled(liste_->count() > 0);
}

void ArchivesClasse::restaurer() {
    QStringList noms;
    for (const QListWidgetItem* item : liste_->selectedItems())
        noms << item->text();
    if (noms.isEmpty()) {
        dialogs_.message(this, QStringLiteral("Choisissez d'abord un ou plusieurs élèves."));
        return;
    }
    QStringList faits, echecs;
    for (const QString& nom : std::as_const(noms)) {
        try {
            const players::NomExamine r = classe_.restaurer(nom);
            if (r.refus == players::RefusNom::Aucun)
                faits << nom;
            else
                echecs << QStringLiteral("La fiche de %1 n'a pas été restaurée : %2.")
                              .arg(nom, players::raisonRefus(r));
        } catch (const players::FicheError& e) {
            echecs << e.message();
        }
    }
    charger();
    if (!faits.isEmpty())
        emit restaures();
    dialogs_.message(this, players::bilanDeplacements(QStringLiteral("Remis dans la classe"), faits,
                                                      QStringLiteral("Non restaurés"), echecs));
}
