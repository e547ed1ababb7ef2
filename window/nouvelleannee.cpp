/*
 * Takes the teacher through a change of school year in one dialog: save the summary, tick who
 * stays, then archive or erase the others. charger() fills the tick list from the model, and
 * enregistrerBilan() works on its own: appliquer() does not check that a summary was written.
 * appliquer() sorts the pupils into leaving and staying, asks for confirmation and hands the disk
 * work to the launcher. That work fills two shared result lists, which the closing function reads
 * to report, after it has reloaded the model and the tick list.
 */
#include "window/nouvelleannee.h"

#include "game/modeleclasse.h"
#include "players/gestion.h"
#include "services/services.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

// The dialogs, the class and the launcher are kept by reference, so all three must outlive this
// dialog. The day comes from a function called at each save, not from a date fixed when the dialog
// opens.
NouvelleAnnee::NouvelleAnnee(Dialogs& dialogs, game::ModeleClasse& classe, EcrireBilan bilan,
                             const LanceurDisque& lanceur, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), classe_(classe), ecrireBilan_(std::move(bilan)),
      lanceur_(lanceur), aujourdhui_([] { return QDate::currentDate(); }),
      bilan_(new QPushButton(QStringLiteral("Enregistrer le bilan (PDF et CSV)…"), this)),
      etatBilan_(new QLabel(this)), restent_(new QListWidget(this)),
      archiver_(
          new QRadioButton(QStringLiteral("Archiver les autres élèves (rien n'est effacé)"), this)),
      effacer_(new QRadioButton(
          QStringLiteral("Effacer les autres élèves (leurs fichiers sont effacés définitivement)"),
          this)),
      appliquer_(new QPushButton(QStringLiteral("Commencer la nouvelle année"), this)) {
    setWindowTitle(QStringLiteral("Nouvelle année scolaire"));
    auto* etape1 = new QLabel(QStringLiteral("1. Gardez d'abord le bilan de cette année : le "
                                             "tableau de la classe en PDF et en CSV."),
                              this);
    etape1->setWordWrap(true);
    etatBilan_->setWordWrap(true);
    auto* etape2 = new QLabel(QStringLiteral("2. Cochez les élèves qui restent dans la classe : "
                                             "ils gardent leur fiche et leur niveau."),
                              this);
    etape2->setWordWrap(true);
    auto* etape3 = new QLabel(QStringLiteral("3. Les élèves qui ne sont pas cochés :"), this);
    // Radio buttons with the same parent exclude each other, so one of the two stays checked and
    // appliquer() needs to look at effacer_ alone.
    archiver_->setChecked(true);
    auto* fermer = new QPushButton(QStringLiteral("Fermer"), this);
    // Push buttons in a QDialog are auto-default: without this, Enter could press one of them,
    // "Commencer la nouvelle année" included.
    for (QPushButton* b : {bilan_, appliquer_, fermer})
        b->setAutoDefault(false);
    auto* ligneBilan = new QHBoxLayout;
    ligneBilan->addWidget(bilan_);
    ligneBilan->addStretch();
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(appliquer_);
    boutons->addStretch();
    boutons->addWidget(fermer);
    auto* tout = new QVBoxLayout(this);
    tout->addWidget(etape1);
    tout->addLayout(ligneBilan);
    tout->addWidget(etatBilan_);
    tout->addWidget(etape2);
    tout->addWidget(restent_, 1);
    tout->addWidget(etape3);
    tout->addWidget(archiver_);
    tout->addWidget(effacer_);
    tout->addLayout(boutons);
    connect(bilan_, &QPushButton::clicked, this, &NouvelleAnnee::enregistrerBilan);
    connect(appliquer_, &QPushButton::clicked, this, &NouvelleAnnee::appliquer);
    connect(fermer, &QPushButton::clicked, this, &QDialog::close);
    charger();
    resize(560, 520);
}

// Rebuilds the list from the model as it stands, without reading the disk. Earlier ticks are lost:
// every pupil starts unticked, that is, leaving.
void NouvelleAnnee::charger() {
    restent_->clear();
    for (int i = 0; i < classe_.rowCount(); ++i) {
        const game::EleveClasse& e = classe_.eleve(i);
        auto* item = new QListWidgetItem(
            e.niveau ? QStringLiteral("%1 (niveau %2)").arg(e.nom).arg(*e.niveau) : e.nom,
            restent_);
        // The label may carry the level, as in "Zoé (niveau 3)", so the bare name is kept apart
        // for appliquer().
        item->setData(Qt::UserRole, e.nom);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // Also turns the button back on after appliquer() has switched it off, unless the class is now
    // empty.
    appliquer_->setEnabled(restent_->count() > 0);
}

void NouvelleAnnee::enregistrerBilan() {
    const std::optional<QString> dossier =
        dialogs_.chooseFolder(this, QStringLiteral("Dossier qui recevra le bilan de la classe"));
    if (!dossier)
        return;
    const QString base = QDir(*dossier).filePath(
        QStringLiteral("bilan-%1").arg(aujourdhui_().toString(Qt::ISODate)));
    QStringList ecrits, rates;
    for (const QString& extension : {QStringLiteral(".pdf"), QStringLiteral(".csv")}) {
        // Each file is tried whatever happened to the other, so one may be written and the other
        // not. Without a writer, both count as not written.
        const QString fichier = base + extension;
        (ecrireBilan_ && ecrireBilan_(fichier) == 0 ? ecrits : rates) << fichier;
    }
    QString texte;
    if (!ecrits.isEmpty())
        texte = QStringLiteral("Bilan enregistré : %1.").arg(ecrits.join(QStringLiteral(", ")));
    if (!rates.isEmpty())
        texte += (texte.isEmpty() ? QString() : QStringLiteral(" ")) +
                 QStringLiteral("Pas enregistré : %1.").arg(rates.join(QStringLiteral(", ")));
    etatBilan_->setText(texte);
    dialogs_.message(this, texte);
}

void NouvelleAnnee::appliquer() {
    // The names are copied out now because charger() empties the list before the report names
    // those who stay.
    QStringList partent, restent;
    for (int i = 0; i < restent_->count(); ++i) {
        const QListWidgetItem* item = restent_->item(i);
        (item->checkState() == Qt::Checked ? restent : partent)
            << item->data(Qt::UserRole).toString();
    }
    if (partent.isEmpty()) {
        dialogs_.message(this, QStringLiteral("Tous les élèves sont cochés : ils restent tous dans "
                                              "la classe, rien n'a changé."));
        return;
    }
    // Read once, so that the question, the work and the report agree even if the other choice is
    // ticked in the meantime.
    const bool effacer = effacer_->isChecked();
    const QString question =
        effacer ? QStringLiteral("Effacer %1 ? Leurs fiches, leurs réglages et leurs journaux "
                                 "seront effacés définitivement, sans aucun moyen de les "
                                 "retrouver.")
                      .arg(partent.join(QStringLiteral(", ")))
                : QStringLiteral("Archiver %1 ? Ils ne seront plus dans la liste des joueurs ni "
                                 "dans le bilan ; « Élèves archivés… » les remet dans la classe.")
                      .arg(partent.join(QStringLiteral(", ")));
    if (!dialogs_.confirm(this, question,
                          effacer ? QStringLiteral("Effacer") : QStringLiteral("Archiver")))
        return;
    // Shared by the two functions below: the work fills the lists and the closing function reads
    // them, which relies on the launcher running the second after the first has ended.
    auto faits = std::make_shared<QStringList>();
    auto echecs = std::make_shared<QStringList>();
    game::ModeleClasse& classe = classe_;
    QPointer<NouvelleAnnee> moi(this);
    // Keeps a second run from starting on the same pupils; charger() turns it back on.
    appliquer_->setEnabled(false);
    lanceur_(
        [&classe, partent, effacer, faits, echecs] {
            for (const QString& nom : partent) {
                // Caught for each pupil, so one record that fails does not stop those after it.
                try {
                    if (effacer)
                        classe.effacer({nom, false});
                    else
                        classe.archiver(nom);
                    *faits << nom;
                } catch (const players::FicheError& e) {
                    *echecs << e.message();
                }
            }
        },
        [moi, faits, echecs, effacer, restent] {
            // The dialog may have been destroyed while the work ran; the guarded pointer is then
            // null and nothing of it is touched.
            if (!moi)
                return;
            // The model is read again before the list, which is filled from it.
            moi->classe_.charger();
            moi->charger();
            if (!faits->isEmpty())
                emit moi->classeChangee();
            QString texte = players::bilanDeplacements(
                effacer ? QStringLiteral("Effacés") : QStringLiteral("Archivés"), *faits,
                effacer ? QStringLiteral("Non effacés") : QStringLiteral("Non archivés"), *echecs);
            if (!restent.isEmpty())
                texte += QStringLiteral("\n\nRestent dans la classe, avec leur niveau (%1) : %2.")
                             .arg(restent.size())
                             .arg(restent.join(QStringLiteral(", ")));
            moi->dialogs_.report(moi, QStringLiteral("Nouvelle année scolaire"), texte);
        });
}
