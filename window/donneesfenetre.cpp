/*
 * Fills two dialogs: a printable notice on the data kept about pupils, and a table of one pupil's
 * files with the span of her journal and an export button. The notice is built once in its
 * constructor, and its HTML is what goes to the print callback. The pupil's window hands its disk
 * work to a launcher as two steps: a job that touches only copies, shared results and the class
 * model, then a finishing step that updates the widgets. Those results sit in shared pointers
 * which the job fills before the finishing step reads them. As the window may be closed in
 * between, each finishing step first checks that it still exists.
 */
#include "window/donneesfenetre.h"

#include "game/modeleclasse.h"
#include "services/services.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include <memory>

namespace {

// Below 1024 the count is exact, and 0 and 1 take the French singular. From there on it is in
// units of 1024 with one decimal and a French comma: 1536 gives "1,5 Kio".
QString tailleLisible(qint64 octets) {
    if (octets < 1024)
        return octets < 2 ? QStringLiteral("%1 octet").arg(octets)
                          : QStringLiteral("%1 octets").arg(octets);
    return QLocale(QLocale::French).toString(double(octets) / 1024.0, 'f', 1) +
           QStringLiteral(" Kio");
}

QString dateLisible(const QDateTime& quand) {
    return quand.toString(QStringLiteral("dd/MM/yyyy à HH:mm"));
}

} // namespace

// Empty when the resource can't be opened; the notice then shows just its heading and the folder's
// path.
QString texteDonneesEleves() {
    QFile f(QStringLiteral(":/textes/donnees-eleves.md"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

FenetreDonnees::FenetreDonnees(const QString& dossierEleves, Imprimer imprimer, QWidget* parent)
    : QDialog(parent), texte_(new QTextBrowser(this)),
      imprimer_(new QPushButton(QStringLiteral("Imprimer…"), this)),
      impression_(std::move(imprimer)) {
    setWindowTitle(QStringLiteral("Données des élèves"));
    // A click on a link must not make the browser load it in place of the notice, which is also
    // what gets printed.
    texte_->setOpenLinks(false);
    // The path goes between backquotes so that Markdown shows it as code, without reading its
    // underscores or asterisks as emphasis.
    texte_->setMarkdown(QStringLiteral("## Données des élèves\n\nDans cette classe, le dossier "
                                       "des élèves est :\n`%1`\n\n")
                            .arg(QDir::toNativeSeparators(dossierEleves)) +
                        texteDonneesEleves());
    imprimer_->setToolTip(QStringLiteral("Imprimer ce texte, sur papier ou en PDF, pour la "
                                         "personne chargée de la protection des données."));
    // Tests the member, since the parameter has been moved from by now.
    imprimer_->setEnabled(static_cast<bool>(impression_));
    auto* fermer = new QPushButton(QStringLiteral("Fermer"), this);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(imprimer_);
    boutons->addStretch();
    boutons->addWidget(fermer);
    auto* tout = new QVBoxLayout(this);
    tout->addWidget(texte_, 1);
    tout->addLayout(boutons);
    connect(imprimer_, &QPushButton::clicked, this, [this] {
        if (impression_)
            impression_(this, html());
    });
    connect(fermer, &QPushButton::clicked, this, &QDialog::close);
    resize(820, 640);
}

// Taken from the displayed document, so the print includes the folder's path placed before the
// notice.
QString FenetreDonnees::html() const {
    return texte_->document()->toHtml();
}

FenetreDonneesEleve::FenetreDonneesEleve(Dialogs& dialogs, game::ModeleClasse& classe,
                                         const players::Emplacement& eleve, Feuille feuille,
                                         const LanceurDisque& lanceur, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), classe_(classe), eleve_(eleve),
      feuille_(std::move(feuille)), lanceur_(lanceur), fichiers_(new QTableWidget(0, 3, this)),
      journal_(new QLabel(this)),
      exporter_(new QPushButton(QStringLiteral("Exporter ses données…"), this)) {
    // Both values go in one arg() call, so a "%2" inside a name would not be replaced in turn.
    setWindowTitle(QStringLiteral("Données de %1%2")
                       .arg(eleve.nom, eleve.archive ? QStringLiteral(" (archives)") : QString()));
    auto* aide = new QLabel(QStringLiteral("Tous les fichiers que le jeu garde sur %1, dans le "
                                           "dossier de la classe :")
                                .arg(eleve.nom),
                            this);
    aide->setWordWrap(true);
    fichiers_->setHorizontalHeaderLabels(
        {QStringLiteral("Fichier"), QStringLiteral("Chemin complet"), QStringLiteral("Taille")});
    fichiers_->verticalHeader()->hide();
    fichiers_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fichiers_->horizontalHeader()->setStretchLastSection(true);
    journal_->setWordWrap(true);
    // Buttons in a dialog are auto-default unless told otherwise; without this, Enter could start
    // an export.
    exporter_->setAutoDefault(false);
    exporter_->setToolTip(QStringLiteral("Copier dans un dossier tous ses fichiers, sa fiche en "
                                         "PDF et son journal en CSV (demande d'un parent)."));
    auto* fermer = new QPushButton(QStringLiteral("Fermer"), this);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(exporter_);
    boutons->addStretch();
    boutons->addWidget(fermer);
    auto* tout = new QVBoxLayout(this);
    tout->addWidget(aide);
    tout->addWidget(fichiers_, 1);
    tout->addWidget(journal_);
    tout->addLayout(boutons);
    connect(exporter_, &QPushButton::clicked, this, &FenetreDonneesEleve::exporter);
    connect(fermer, &QPushButton::clicked, this, &QDialog::close);
    resize(760, 360);
    // Comes last because a launcher that runs at once fills the table and label before this call
    // returns, so they must already exist.
    charger();
}

// Can be called again: the row count is set anew and each setItem replaces the cell's former item,
// which the table owns and deletes.
void FenetreDonneesEleve::charger() {
    auto donnees = std::make_shared<players::DonneesEleve>();
    QPointer<FenetreDonneesEleve> moi(this);
    game::ModeleClasse& classe = classe_;
    // A copy, as the job may still be running once the window and its eleve_ are gone.
    const players::Emplacement eleve = eleve_;
    lanceur_(
        [&classe, eleve, donnees] { *donnees = classe.donnees(eleve); },
        [moi, donnees] {
            if (!moi)
                return;
            QTableWidget* t = moi->fichiers_;
            // Rows must exist before setItem, which can't place an item outside the table.
            t->setRowCount(int(donnees->fichiers.size()));
            for (int i = 0; i < donnees->fichiers.size(); ++i) {
                const players::FichierDonnee& f = donnees->fichiers[i];
                QString quoi = f.quoi;
                quoi[0] = quoi[0].toUpper();
                t->setItem(i, 0, new QTableWidgetItem(quoi));
                // A relative path is resolved against the working directory, then cleaned of "."
                // and ".." parts.
                t->setItem(i, 1,
                           new QTableWidgetItem(QDir::toNativeSeparators(
                               QDir::cleanPath(QDir::current().absoluteFilePath(f.chemin)))));
                t->setItem(i, 2, new QTableWidgetItem(tailleLisible(f.taille)));
            }
            t->resizeColumnsToContents();
            // The first and last dates are optional values, dereferenced only when there is at
            // least one answer.
            if (donnees->reponses == 0)
                moi->journal_->setText(QStringLiteral("Son journal ne contient aucune réponse."));
            else
                moi->journal_->setText(
                    QStringLiteral("Son journal contient %1 réponse%2, de la première le %3 "
                                   "à la dernière le %4.")
                        .arg(donnees->reponses)
                        .arg(donnees->reponses > 1 ? QStringLiteral("s") : QString())
                        .arg(dateLisible(*donnees->premiere), dateLisible(*donnees->derniere)));
            // With no file listed there is nothing to export.
            moi->exporter_->setEnabled(!donnees->fichiers.isEmpty());
        });
}

// Runs in three stages: folder and PDF on the window's thread, the copy in the job, then the
// report. Cancelling the folder choice ends it before anything is made or written.
void FenetreDonneesEleve::exporter() {
    const std::optional<QString> dossier = dialogs_.chooseFolder(
        this, QStringLiteral("Dossier qui recevra les données de %1").arg(eleve_.nom));
    if (!dossier)
        return;
    // Her sheet is painted here: the charts it draws belong to the window's thread.
    QList<std::pair<QString, QByteArray>> autres;
    // Without a sheet maker, or when it returns nothing, the export goes on without the PDF and
    // the final report says so.
    const QByteArray pdf = feuille_ ? feuille_(eleve_) : QByteArray();
    if (!pdf.isEmpty())
        autres << std::pair{QStringLiteral("%1 - résumé.pdf").arg(eleve_.nom), pdf};
    auto ecrits = std::make_shared<QStringList>();
    auto erreur = std::make_shared<QString>();
    QPointer<FenetreDonneesEleve> moi(this);
    game::ModeleClasse& classe = classe_;
    const players::Emplacement eleve = eleve_;
    const QString vers = *dossier;
    // Disabled until the finishing step, so a second click can't start another export alongside
    // this one.
    exporter_->setEnabled(false);
    lanceur_(
        [&classe, eleve, vers, autres, ecrits, erreur] {
            // The error is carried as text to the finishing step, because an exception can't cross
            // from the job's thread to the window's and a box must be shown from the latter.
            try {
                *ecrits = classe.exporter(eleve, vers, autres);
            } catch (const players::FicheError& e) {
                *erreur = e.message();
            }
        },
        [moi, ecrits, erreur, pdf, eleve] {
            if (!moi)
                return;
            // Enabled before the error is looked at, so a failed export can be tried again.
            moi->exporter_->setEnabled(true);
            if (!erreur->isEmpty()) {
                moi->dialogs_.message(moi, *erreur);
                return;
            }
            QString texte = QStringLiteral("Les données de %1 ont été copiées :\n").arg(eleve.nom);
            for (const QString& f : std::as_const(*ecrits))
                texte += QStringLiteral("• ") + QDir::toNativeSeparators(f) + QLatin1Char('\n');
            // Only the emptiness of the PDF matters here; its bytes already went with the job in
            // `autres`.
            if (pdf.isEmpty())
                texte += QStringLiteral("\nSa fiche en PDF n'a pas pu être faite : le module du "
                                        "bilan manque.");
            moi->dialogs_.report(moi, QStringLiteral("Exporter ses données"), texte.trimmed());
        });
}
