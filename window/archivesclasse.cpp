/*
 * Shows the archived pupils in a dialog and restores or erases them through the class model. The
 * list is the working state: charger() rebuilds it from the model, the actions take their names
 * from its items, and they call charger() again once they have run. Restoring runs directly on the
 * window's thread. Erasing goes through lanceur_, whose second function brings the outcome back to
 * the window. Where several pupils are handled, results are gathered name by name, so one failure
 * does not hide what happened to the others.
 */
#include "window/archivesclasse.h"

#include "game/modeleclasse.h"
#include "players/gestion.h"
#include "services/services.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

// lanceurSurUnFil only keeps a guarded pointer to the dialog, which is why it can take `this`
// while the members are still being set.
ArchivesClasse::ArchivesClasse(Dialogs& dialogs, game::ModeleClasse& classe, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), classe_(classe), liste_(new QListWidget(this)),
      restaurer_(new QPushButton(QStringLiteral("Restaurer"), this)),
      effacer_(new QPushButton(QStringLiteral("Effacer…"), this)),
      effacerAnciennes_(
          new QPushButton(QStringLiteral("Effacer les archives de plus d'un an"), this)),
      lanceur_(lanceurSurUnFil(this)), aujourdhui_([] { return QDate::currentDate(); }) {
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
    boutons->addWidget(effacer_);
    boutons->addWidget(effacerAnciennes_);
    boutons->addStretch();
    // Push buttons in a QDialog are auto-default unless told otherwise; without this, Enter could
    // set off a restoring or an erasing.
    for (QPushButton* b : {restaurer_, effacer_, effacerAnciennes_})
        b->setAutoDefault(false);
    liste_->setItemDelegate(new DelegueArchive(liste_));
    connect(effacer_, &QPushButton::clicked, this, &ArchivesClasse::effacer);
    connect(effacerAnciennes_, &QPushButton::clicked, this, &ArchivesClasse::effacerAnciennes);
    boutons->addWidget(fermer);
    auto* tout = new QVBoxLayout(this);
    tout->addWidget(aide);
    tout->addWidget(liste_, 1);
    tout->addLayout(boutons);
    connect(restaurer_, &QPushButton::clicked, this, &ArchivesClasse::restaurer);
    connect(fermer, &QPushButton::clicked, this, &QDialog::close);
    // The item double-clicked is not used: restaurer() works on the whole selection.
    connect(liste_, &QListWidget::itemDoubleClicked, this, &ArchivesClasse::restaurer);
    charger();
    resize(420, 400);
}

void ArchivesClasse::charger() {
    liste_->clear();
    liste_->addItems(classe_.archives());
    // The day each was archived, after her name.
    for (int i = 0; i < liste_->count(); ++i) {
        QListWidgetItem* item = liste_->item(i);
        const std::optional<QDate> jour = classe_.dateArchive(item->text());
        // The date goes in a role of its own because the item's text must stay the bare name,
        // which the actions hand back to the model.
        item->setData(DelegueArchive::roleDateArchive,
                      jour ? QStringLiteral("mis aux archives le %1")
                                 .arg(jour->toString(QStringLiteral("dd/MM/yyyy")))
                           : QStringLiteral("date d'archivage inconnue"));
    }
    // Only an empty list disables them; whether an archive is old enough is left to
    // effacerAnciennes(), which tells the teacher when none is.
    for (QPushButton* b : {restaurer_, effacer_, effacerAnciennes_})
        b->setEnabled(liste_->count() > 0);
}

void ArchivesClasse::effacer() {
    const QList<QListWidgetItem*> choisis = liste_->selectedItems();
    if (choisis.size() != 1) {
        dialogs_.message(this, choisis.isEmpty()
                                   ? QStringLiteral("Choisissez d'abord l'élève à effacer.")
                                   : QStringLiteral("Choisissez un seul élève à effacer."));
        return;
    }
    // `true` marks the pupil as archived. The function given runs once the erasing was tried, even
    // when it failed, so the list shows what is really left.
    demanderEffacement(this, dialogs_, classe_, {choisis.first()->text(), true}, lanceur_, [this] {
        charger();
        emit effaces();
    });
}

void ArchivesClasse::effacerAnciennes() {
    // The day itself is kept: on 15 March, an archive of 15 March last year stays and one of 14
    // March goes.
    const QDate limite = aujourdhui_().addYears(-1);
    QStringList noms;
    QStringList cites;
    for (int i = 0; i < liste_->count(); ++i) {
        const QString nom = liste_->item(i)->text();
        const std::optional<QDate> jour = classe_.dateArchive(nom);
        // An archive whose date is unknown is never counted as old.
        if (jour && *jour < limite) {
            noms << nom;
            cites << QStringLiteral("%1 (mis aux archives le %2)")
                         .arg(nom, jour->toString(QStringLiteral("dd/MM/yyyy")));
        }
    }
    if (noms.isEmpty()) {
        dialogs_.message(this, QStringLiteral("Aucun élève n'a été mis aux archives avant le %1.")
                                   .arg(limite.toString(QStringLiteral("dd/MM/yyyy"))));
        return;
    }
    const QString question =
        QStringLiteral("Effacer les archives de plus d'un an ? %1 : leurs fiches, leurs réglages "
                       "et leurs journaux seront effacés définitivement, sans aucun moyen de les "
                       "retrouver.")
            .arg(cites.join(QStringLiteral(", ")));
    if (!dialogs_.confirm(this, question, QStringLiteral("Effacer")))
        return;
    // Shared by the two functions below, which may run after this method has returned: the first
    // fills the lists, the second reads them.
    auto faits = std::make_shared<QStringList>();
    auto echecs = std::make_shared<QStringList>();
    // The job holds the model and not the dialog, which may be closed while the files are being
    // erased.
    game::ModeleClasse& classe = classe_;
    QPointer<ArchivesClasse> moi(this);
    lanceur_(
        [&classe, noms, faits, echecs] {
            for (const QString& nom : noms) {
                // Caught for each name, so that the loop goes on to the next pupil.
                try {
                    classe.effacer({nom, true});
                    *faits << nom;
                } catch (const players::FicheError& e) {
                    *echecs << e.message();
                }
            }
        },
        [moi, faits, echecs] {
            // With the dialog gone the erasing still stands, but nothing is reloaded, signalled or
            // told.
            if (!moi)
                return;
            moi->charger();
            emit moi->effaces();
            moi->dialogs_.message(moi, players::bilanDeplacements(QStringLiteral("Effacés"), *faits,
                                                                  QStringLiteral("Non effacés"),
                                                                  *echecs));
        });
}

void ArchivesClasse::restaurer() {
    QStringList noms;
    // Names are copied out first, since charger() destroys the items.
    for (const QListWidgetItem* item : liste_->selectedItems())
        noms << item->text();
    if (noms.isEmpty()) {
        dialogs_.message(this, QStringLiteral("Choisissez d'abord un ou plusieurs élèves."));
        return;
    }
    QStringList faits, echecs;
    for (const QString& nom : std::as_const(noms)) {
        try {
            // A restoring can fail in two ways, a refusal returned or a FicheError thrown; both
            // end up in `echecs`.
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
    // Sent only if at least one pupil came back; the box opens after it in either case.
    if (!faits.isEmpty())
        emit restaures();
    dialogs_.message(this, players::bilanDeplacements(QStringLiteral("Remis dans la classe"), faits,
                                                      QStringLiteral("Non restaurés"), echecs));
}
