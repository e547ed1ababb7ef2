// Starts the game: the command line and the class folder, Qt's French texts,
// the resource table, the application and its icon, the main window opened as
// it was left (or fitted to the screen) with the welcome screen in front.
#include "app/commandesdonnees.h"
#include "app/demarrage.h"
#include "app/importercommande.h"
#include "app/lignedecommande.h"
#include "app/qtservices.h"
#include "app/startup.h"
#include "players/depotclasse.h"
#include "players/dossierclasse.h"
#include "services/settings.h"
#include "summary/bilan.h"
#include "window/fenetre.h"
#include "window/reglages.h"
#include "window/resourcetable.h"
#include "window/tform1.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTextStream>
#include <QTranslator>
#include <cstdio>

namespace {

// Read before the window system is reached, so that --help and --version work
// without a display; Qt's own texts in them are French already.
LigneDeCommande lireArguments(int& argc, char** argv) {
    QCoreApplication lecture(argc, argv);
    QTranslator qtFrancais;
    installerTraductionQt(lecture, qtFrancais);
    return lireLigneDeCommande(lecture.arguments());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName(settings::nomApplication);
    QCoreApplication::setApplicationVersion(settings::version);
    LigneDeCommande ligne = lireArguments(argc, argv);
    if (ligne.terminer) {
        std::fputs(qPrintable(ligne.texte), ligne.codeSortie == 0 ? stdout : stderr);
        return ligne.codeSortie;
    }
    // Named from where the program was started, before the folder changes.
    if (!ligne.donneesDossier.isEmpty())
        ligne.donneesDossier = QDir::current().absoluteFilePath(ligne.donneesDossier);
    const QString bilan = ligne.bilan.isEmpty() ? QString() : summary::preparerBilan(ligne.bilan);
    const QString liste =
        ligne.importer.isEmpty() ? QString() : QFileInfo(ligne.importer).absoluteFilePath();
    // The class folder becomes the working directory before anything reads a
    // path: every path of the game is relative to it.
    const QString erreurDossier = entrerDansDossier(ligne.dossier);

    // --importer: the class list registered with no window, not even a display.
    if (!liste.isEmpty()) {
        QCoreApplication coeur(argc, argv);
        QTextStream sortie(stdout), erreurs(stderr);
        if (!erreurDossier.isEmpty()) {
            erreurs << erreurDossier << Qt::endl;
            return 1;
        }
        players::DepotDisque classe;
        if (const QString nettoyage = classe.preparer(); !nettoyage.isEmpty())
            erreurs << nettoyage << Qt::endl;
        return importerEnLigneDeCommande(classe, liste, sortie, erreurs);
    }
    // Erasing needs no window system; the export paints her sheet.
    if (!ligne.effacer.isEmpty()) {
        QCoreApplication app(argc, argv);
        if (!erreurDossier.isEmpty()) {
            std::fputs(qPrintable(erreurDossier + QLatin1Char('\n')), stderr);
            return 1;
        }
        return commandeDonnees(ligne);
    }

    const ResourceTable resources = ResourceTable::catalogue();
    ApplicationTarvelo app(argc, argv, resources);
    if (!bilan.isEmpty()) {
        if (!erreurDossier.isEmpty()) {
            std::fputs(qPrintable(erreurDossier + QLatin1Char('\n')), stderr);
            return 1;
        }
        LazyClassSummary bilanDeLaClasse;
        return bilanDeLaClasse.write(bilan);
    }
    if (!ligne.donnees.isEmpty()) {
        if (!erreurDossier.isEmpty()) {
            std::fputs(qPrintable(erreurDossier + QLatin1Char('\n')), stderr);
            return 1;
        }
        return commandeDonnees(ligne);
    }

    QtServices services;
    if (!erreurDossier.isEmpty()) {
        std::fputs(qPrintable(erreurDossier + QLatin1Char('\n')), stderr);
        services.dialogs.message(nullptr, erreurDossier);
        return 1;
    }
    const std::unique_ptr<QSettings> reglages = reglages::ouvrir();
    const std::unique_ptr<TForm1> form = demarrer(app, services.services(), resources, *reglages);
    const int code = app.exec();
    fenetre::sauver(*form, *reglages);
    return code;
}
