/*
 * Looks for a plugin file in a list of folders, checks the interface it declares before running
 * it, and returns its root object. Two wrappers put this search behind ordinary service classes:
 * the first call that needs the module runs the search, and tried_ keeps a failed one from being
 * repeated. Calls that only concern something already loaded, such as stop or classeModifiee, test
 * the stored pointer and load nothing.
 */
#include "app/modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>
#include <cstdio>

namespace modules {

QStringList dossiers() {
    // The application object must exist by now, and this also runs as the default argument of both
    // wrappers' constructors.
    const QString programme = QCoreApplication::applicationDirPath();
    // cleanPath folds ".." as text, without looking at the disk: from /usr/bin,
    // "/../lib/x/tarvelo" becomes /usr/lib/x/tarvelo. A folder returned here may not exist.
    return {QDir::cleanPath(programme + QStringLiteral("/" TARVELO_MODULES_INSTALLES)),
            QDir::cleanPath(programme + QStringLiteral("/modules"))};
}

QObject* charger(const char* nom, const char* iid, const QStringList& dossiers, QString* pourquoi) {
    const QString fichier = QStringLiteral("lib%1.so").arg(QLatin1String(nom));
    QString erreur;
    for (const QString& dossier : dossiers) {
        const QString chemin = QDir(dossier).filePath(fichier);
        // A missing file is not recorded as an error, so the final message can tell "found
        // nowhere" from "found but unusable".
        if (!QFileInfo(chemin).isFile())
            continue;
        // Destroying the loader does not unload the library, so the root object returned below
        // outlives this local.
        QPluginLoader module(chemin);
        // The interface is read from the module's description, before any of
        // its code runs: a module of another version is left alone.
        const QString interface = module.metaData().value(QLatin1String("IID")).toString();
        if (interface == QLatin1String(iid)) {
            if (QObject* racine = module.instance())
                return racine;
        }
        // Only the first failure is kept, while the search goes on: a later folder may still
        // supply a usable module.
        if (erreur.isEmpty()) {
            // With no declared interface, or the right one but no instance, the loader's own error
            // explains the failure; otherwise the interface differs and is quoted.
            erreur = interface.isEmpty() || interface == QLatin1String(iid)
                         ? module.errorString()
                         : QStringLiteral(
                               "«\u00A0%1\u00A0» est un module d'une autre version du jeu (%2)")
                               .arg(chemin, interface);
        }
    }
    if (pourquoi) {
        *pourquoi =
            !erreur.isEmpty()
                ? erreur
                : QStringLiteral("«\u00A0%1\u00A0» n'est dans aucun des dossiers «\u00A0%2\u00A0»")
                      .arg(fichier, dossiers.join(QStringLiteral("\u00A0», «\u00A0")));
    }
    return nullptr;
}

} // namespace modules

LazySounds::LazySounds(QStringList dossiers) : dossiers_(std::move(dossiers)) {}

LazySounds::~LazySounds() = default;

void LazySounds::play(const QString& resourceName) {
    if (!tried_) {
        // Set before the attempt, so a missing module costs one search and one line on the
        // standard error, not one per sound.
        tried_ = true;
        QString pourquoi;
        auto* module = qobject_cast<SoundModule*>(
            modules::charger(modules::sons, TARVELO_SOUND_MODULE_IID, dossiers_, &pourquoi));
        if (module)
            sounds_ = module->createSounds();
        else
            std::fprintf(stderr, "tarvelo : pas de son : %s\n", qPrintable(pourquoi));
    }
    if (sounds_)
        sounds_->play(resourceName);
}

void LazySounds::stop() {
    // No load here: if no sound was played through this object, there is nothing to stop.
    if (sounds_)
        sounds_->stop();
}

bool LazySounds::isPlaying(const QString& resourceName) const {
    return sounds_ && sounds_->isPlaying(resourceName);
}

LazyClassSummary::LazyClassSummary(QStringList dossiers) : dossiers_(std::move(dossiers)) {}

ClassSummary* LazyClassSummary::summary() {
    if (!tried_) {
        tried_ = true;
        // The reason lands in why_, which open and write quote on later calls too, when no new
        // search is made.
        summary_ = qobject_cast<ClassSummary*>(
            modules::charger(modules::bilan, TARVELO_CLASS_SUMMARY_IID, dossiers_, &why_));
    }
    return summary_;
}

void LazyClassSummary::classeModifiee(QWidget* parent) {
    // Tests the field rather than calling summary(), which would load the module.
    if (summary_)
        summary_->classeModifiee(parent);
}

void LazyClassSummary::open(QWidget* parent, Dialogs& dialogs, const Clock& clock,
                            const OuvrirParametres& parametres) {
    if (ClassSummary* s = summary())
        s->open(parent, dialogs, clock, parametres);
    else
        dialogs.message(parent,
                        QStringLiteral("Le bilan de la classe ne peut pas s'ouvrir : son module "
                                       "n'est pas installé avec le jeu.\n\n%1.")
                            .arg(why_));
}

QByteArray LazyClassSummary::pupilSheet(const QString& name, bool archived, const QDate& day) {
    if (ClassSummary* s = summary())
        return s->pupilSheet(name, archived, day);
    return {};
}

bool LazyClassSummary::printDocument(QWidget* parent, const QString& title, const QString& html) {
    if (ClassSummary* s = summary())
        return s->printDocument(parent, title, html);
    return false;
}

int LazyClassSummary::write(const QString& file) {
    if (ClassSummary* s = summary())
        return s->write(file);
    std::fprintf(stderr, "tarvelo : le bilan ne peut pas être écrit : %s.\n", qPrintable(why_));
    return 1;
}
