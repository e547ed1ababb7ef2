// "Fichier" > "Changer de classe": another class folder, one of those played
// in lately (kept in the program's settings) or one chosen, behind the adult
// gate. The game then starts again in that folder, as "--dossier" starts it,
// so that nothing of the old class (the pupil chosen, the disk worker's
// writes, the windows open over it) follows into the new one.
#include "window/classesrecentes.h"
#include "window/reglages.h"
#include "window/tform1.h"

#include "ui_tform1.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace {

QString dossierActuel() {
    return QDir::cleanPath(QDir::currentPath());
}

} // namespace

void TForm1::ajouterMenuClasses() {
    auto* menu = new QMenu(QStringLiteral("Changer de classe"), this);
    menu->setObjectName(QStringLiteral("MenuClasses"));
    ui().MenuItem3->insertMenu(ui().MenuItem4, menu);
    ui().MenuItem3->insertSeparator(ui().MenuItem4);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { remplirMenuClasses(menu); });
    remplirMenuClasses(menu);
}

void TForm1::remplirMenuClasses(QMenu* menu) {
    menu->clear();
    const QString ici = dossierActuel();
    QStringList dossiers = classesrecentes::lire(*reglages::ouvrir());
    dossiers.removeAll(ici);
    dossiers.prepend(ici);
    for (const QString& dossier : std::as_const(dossiers)) {
        QString texte = QStringLiteral("%1 (%2)").arg(QFileInfo(dossier).fileName(), dossier);
        QAction* action = menu->addAction(texte.replace(QLatin1Char('&'), QStringLiteral("&&")));
        action->setData(dossier);
        if (dossier == ici) {
            // The class played now, shown ticked.
            action->setCheckable(true);
            action->setChecked(true);
            action->setEnabled(false);
            continue;
        }
        connect(action, &QAction::triggered, this,
                [this, dossier] { proteger([this, dossier] { changerDeClasse(dossier); }); });
    }
    menu->addSeparator();
    QAction* autre = menu->addAction(QStringLiteral("Autre dossier…"));
    autre->setObjectName(QStringLiteral("AutreClasse"));
    connect(autre, &QAction::triggered, this,
            [this] { proteger([this] { choisirAutreClasse(); }); });
}

void TForm1::choisirAutreClasse() {
    if (!demanderAdulte())
        return;
    const std::optional<QString> dossier =
        services().dialogs.chooseFolder(this, QStringLiteral("Dossier de la classe"));
    if (dossier)
        changerDeClasse(*dossier, false);
}

void TForm1::changerDeClasse(const QString& dossier, bool demander) {
    if (demander && !demanderAdulte())
        return;
    const QString cible = QDir::cleanPath(QFileInfo(dossier).absoluteFilePath());
    if (cible == dossierActuel())
        return;
    conclureSerie(players::Chemin::Quitter, [this, cible] {
        {
            const std::unique_ptr<QSettings> r = reglages::ouvrir();
            classesrecentes::retenir(*r, dossierActuel());
            classesrecentes::retenir(*r, cible);
        }
        services().lifecycle.restart({QStringLiteral("--dossier"), cible});
    });
}
