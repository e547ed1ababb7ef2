/*
 * Shows which pupils an import would enrol, before anything is written, and lets the user correct
 * the column the first names are read from. montrer() must come first: it keeps a pointer to the
 * caller's import, which has to live as long as this widget may use it. A change of column goes to
 * the import, then remplir() rebuilds the table and texts from what it now holds. The two buttons
 * only emit confirme and abandonne; the enrolment itself is left to whoever listens.
 */
#include "window/apercuimport.h"

#include "game/modeleclasse.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The first values of a column, for its entry in the choice: "Colonne 2 : Lucas, Zoé, Léo…".
QString entreeColonne(const players::ListeClasse& liste, int colonne) {
    QStringList valeurs;
    bool plus = false;
    for (const QStringList& cellules : liste.lignes) {
        // Rows may have fewer cells than others; value() then gives an empty string, skipped like
        // an empty cell.
        const QString v = cellules.value(colonne);
        if (v.isEmpty())
            continue;
        // Tested before adding, so the final ellipsis appears only when a fourth filled cell
        // exists, not for exactly three.
        if (valeurs.size() == 3) {
            plus = true;
            break;
        }
        // A value of 20 characters stays whole; one of 25 keeps its first 20 and an ellipsis.
        valeurs << (v.size() > 20 ? v.left(20) + QStringLiteral("…") : v);
    }
    QString texte = QStringLiteral("Colonne %1 : ").arg(colonne + 1);
    if (valeurs.isEmpty())
        return texte + QStringLiteral("(vide)");
    return texte + valeurs.join(QStringLiteral(", ")) + (plus ? QStringLiteral("…") : QString());
}

} // namespace

// The box and its label live inside choixColonne_, so hiding that one widget hides the whole
// choice. Members are initialised in the order the class declares them: choixColonne_ has to be
// declared before colonne_, which takes it as parent.
ApercuImport::ApercuImport(QWidget* parent)
    : QWidget(parent), titre_(new QLabel(this)), lecture_(new QLabel(this)),
      choixColonne_(new QWidget(this)), colonne_(new QComboBox(choixColonne_)),
      noms_(new QTableWidget(this)), suite_(new QLabel(this)),
      annuler_(new QPushButton(QStringLiteral("Annuler"), this)), inscrire_(new QPushButton(this)) {
    QFont gras = titre_->font();
    gras.setBold(true);
    titre_->setFont(gras);
    titre_->setWordWrap(true);
    lecture_->setWordWrap(true);
    suite_->setWordWrap(true);

    auto* choix = new QHBoxLayout(choixColonne_);
    choix->setContentsMargins(0, 0, 0, 0);
    auto* etiquette = new QLabel(QStringLiteral("Colonne des prénoms :"), choixColonne_);
    etiquette->setBuddy(colonne_);
    choix->addWidget(etiquette);
    choix->addWidget(colonne_, 1);
    colonne_->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    noms_->setColumnCount(2);
    noms_->setHorizontalHeaderLabels(
        {QStringLiteral("Sera inscrit sous"), QStringLiteral("Ligne du fichier")});
    noms_->verticalHeader()->hide();
    // Ten rows of one line each fit above the buttons on a netbook's screen.
    noms_->verticalHeader()->setDefaultSectionSize(noms_->fontMetrics().height() + 8);
    // The table is for reading only: no editing, no selection, and Tab passes it by.
    noms_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    noms_->setSelectionMode(QAbstractItemView::NoSelection);
    noms_->setFocusPolicy(Qt::NoFocus);
    noms_->setAlternatingRowColors(true);
    noms_->horizontalHeader()->setStretchLastSection(true);

    // In a dialog, an autoDefault button becomes the default one when it takes the focus; without
    // it, "Inscrire" keeps that place.
    annuler_->setAutoDefault(false);
    annuler_->setToolTip(QStringLiteral("Ne rien inscrire : aucun fichier n'est écrit."));
    inscrire_->setDefault(true);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(annuler_);
    boutons->addWidget(inscrire_);

    auto* tout = new QVBoxLayout(this);
    tout->setContentsMargins(0, 0, 0, 0);
    tout->addWidget(titre_);
    tout->addWidget(lecture_);
    tout->addWidget(choixColonne_);
    tout->addWidget(noms_, 1);
    tout->addWidget(suite_);
    tout->addLayout(boutons);

    // activated comes only from the user's choice, not from the clear(), addItem() and
    // setCurrentIndex() of montrer(), so filling the box does not send a column back to the
    // import.
    connect(colonne_, &QComboBox::activated, this, [this](int index) {
        if (!import_)
            return;
        import_->choisirColonne(colonne_->itemData(index).toInt());
        remplir();
    });
    connect(inscrire_, &QPushButton::clicked, this, &ApercuImport::confirme);
    connect(annuler_, &QPushButton::clicked, this, &ApercuImport::abandonne);
}

void ApercuImport::montrer(game::ImportClasse& import, const QString& fichier) {
    import_ = &import;
    fichier_ = fichier;
    const players::ListeClasse& liste = import.liste();
    // The widget can be shown again for another file: the entries of the last one must go first.
    colonne_->clear();
    const bool titres = !liste.titres.isEmpty();
    const int colonnes = players::nombreColonnes(liste);
    // Three cases: with titles, the columns used are named and there is nothing to choose; without
    // titles but with several columns, the user chooses; with a single column, each line is a
    // name.
    if (titres) {
        QString texte =
            QStringLiteral("Prénoms lus dans la colonne « %1 »").arg(liste.titres[liste.colonne]);
        // A negative index means that no family name column was found.
        if (liste.colonneFamille >= 0)
            texte += QStringLiteral(", noms de famille dans la colonne « %1 »")
                         .arg(liste.titres[liste.colonneFamille]);
        lecture_->setText(texte + QStringLiteral(" ; les autres colonnes sont laissées de côté."));
    } else if (colonnes > 1) {
        lecture_->setText(QStringLiteral("Ce fichier n'a pas de ligne de titres : choisissez la "
                                         "colonne qui donne les prénoms."));
        for (int c = 0; c < colonnes; ++c)
            colonne_->addItem(entreeColonne(liste, c), c);
        // Entries are added in column order from 0, so a column's number is also its index in the
        // box.
        colonne_->setCurrentIndex(liste.colonne);
    } else {
        lecture_->setText(QStringLiteral("Un prénom par ligne."));
    }
    choixColonne_->setVisible(!titres && colonnes > 1);
    remplir();
}

// Needs import_ to be set. Called by montrer() and after each change of column, it writes every
// text again, so nothing of the previous column remains.
void ApercuImport::remplir() {
    const players::ListeClasse& liste = import_->liste();
    const QStringList& aInscrire = import_->aInscrire();
    const int n = int(aInscrire.size());
    titre_->setText(n == 1 ? QStringLiteral("« %1 » : 1 élève à inscrire.").arg(fichier_)
                           : QStringLiteral("« %1 » : %2 élèves à inscrire.").arg(fichier_).arg(n));
    // The lines that give a name, as players::ListeClasse reads them.
    QList<const QStringList*> lignes;
    // Blank lines give no name. Leaving them out keeps the lines in step with the names, so that
    // row i shows the line name i came from. The pointers refer to cells owned by the import and
    // serve only within this call.
    for (const QStringList& cellules : liste.lignes)
        if (!cellules.value(liste.colonne).isEmpty())
            lignes << &cellules;
    const int montres = std::min(n, nomsMontres);
    noms_->setRowCount(montres);
    for (int i = 0; i < montres; ++i) {
        // The table owns its items and deletes the one replaced, so refilling does not pile them
        // up.
        noms_->setItem(i, 0, new QTableWidgetItem(aInscrire[i]));
        const QString ligne =
            i < lignes.size() ? lignes[i]->join(QStringLiteral(" ; ")) : QString();
        noms_->setItem(i, 1, new QTableWidgetItem(ligne));
    }
    noms_->resizeColumnToContents(0);
    QStringList suite;
    // With 12 names and 10 rows shown, 2 are left: "… et 2 autres."
    if (n > montres)
        suite << (n - montres == 1 ? QStringLiteral("… et 1 autre.")
                                   : QStringLiteral("… et %1 autres.").arg(n - montres));
    bool homonymes = false;
    // A name to enrol that differs from the one read in the file has been lengthened to tell two
    // pupils apart; the first difference is enough for the note.
    for (qsizetype i = 0; i < aInscrire.size() && !homonymes; ++i)
        homonymes = aInscrire[i] != liste.noms.value(i).trimmed();
    if (homonymes)
        suite << QStringLiteral("Les élèves qui ont le même prénom sont inscrits avec le début "
                                "de leur nom de famille.");
    suite << QStringLiteral("Rien n'est écrit avant « Inscrire ».");
    suite_->setText(suite.join(QLatin1Char(' ')));
    inscrire_->setText(n == 1 ? QStringLiteral("Inscrire cet élève")
                              : QStringLiteral("Inscrire ces %1 élèves").arg(n));
    // With no name to enrol the button is greyed, so a click cannot confirm an empty import.
    inscrire_->setEnabled(n > 0);
}
