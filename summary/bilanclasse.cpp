/*
 * Serves the class summary to the rest of the program: a window over the main one, the --bilan
 * command, a printed document and one pupil's PDF sheet. The window is looked up among the
 * parent's direct children on each call, so no pointer to it is kept here. A pupil's sheet is
 * drawn from a BilanEleve, which is filled one way for a current pupil and another for an archived
 * one.
 */
#include "summary/bilanclasse.h"

#include "players/journal.h"
#include "players/stockage.h"
#include "summary/bilan.h"
#include "summary/bilancommande.h"
#include "summary/bilanfeuille.h"
#include "summary/bilanwindow.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

namespace summary {

namespace {

BilanWindow* fenetreDe(QWidget* parent) {
    // With a null parent there is nothing to search, so open then makes a new window at each call.
    return parent ? parent->findChild<BilanWindow*>(QString(), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

} // namespace

// One window, opened again rather than twice.
void BilanClasse::open(QWidget* parent, Dialogs& dialogs, const Clock& clock,
                       const OuvrirParametres& parametres) {
    auto* fenetre = fenetreDe(parent);
    if (!fenetre)
        fenetre = new BilanWindow(dialogs, clock, parent);
    fenetre->setParametres(parametres);
    fenetre->actualiser();
    fenetre->show();
    fenetre->raise();
    fenetre->activateWindow();
}

void BilanClasse::classeModifiee(QWidget* parent) {
    if (BilanWindow* fenetre = fenetreDe(parent))
        fenetre->aRelire();
}

int BilanClasse::write(const QString& file) {
    return ecrireBilan(file);
}

bool BilanClasse::printDocument(QWidget* parent, const QString& title, const QString& html) {
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setDocName(title);
    // Set before the dialog runs: A4 is where the dialog starts, and what is chosen there then
    // applies to the print.
    imprimante.setPageSize(QPageSize(QPageSize::A4));
    QPrintDialog boite(&imprimante, parent);
    boite.setWindowTitle(title);
    if (boite.exec() != QDialog::Accepted)
        return false;
    QTextDocument document;
    document.setHtml(html);
    document.print(&imprimante);
    return true;
}

QByteArray BilanClasse::pupilSheet(const QString& name, bool archived, const QDate& day) {
    BilanEleve eleve;
    if (!archived) {
        eleve = lireEleve(name);
    } else {
        const players::Emplacement ici{name, true};
        try {
            eleve = analyserEleve(
                name, players::analyserFiche(
                          players::lireFichierAjoute(players::cheminFiche(ici), name), name));
            eleve.grille = grilleEleve(players::lireJournalDe(ici));
            eleve.seuil = players::lireParametres(ici).reglages.seuil;
        } catch (const players::FicheError& e) {
            // Whatever was filled before the error, a non-empty raison makes peindreEleve print
            // the reason alone.
            eleve.prenom = name;
            eleve.raison = e.message();
        }
    }
    return feuillePdf(QStringLiteral("Fiche de %1").arg(name), 300,
                      [&](QPagedPaintDevice& pdf) { return peindreEleve(pdf, eleve, day); });
}

} // namespace summary
