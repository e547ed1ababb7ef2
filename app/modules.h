// The parts of the game that are loaded at first use: the sounds (Qt
// Multimedia and the sound server's libraries) and the class summary (Qt
// Charts and Qt PrintSupport). The program does not link them, so that
// starting it loads none of those libraries; each part is a Qt plugin in the
// folder of the game's modules, opened the first time it is needed.
//
// The folder is fixed when the game is built, relative to the program:
// "../lib/<triplet>/tarvelo" once installed, "modules" beside the program in
// a build tree. No setting or environment variable changes where code is
// loaded from.
#pragma once

#include "services/moduleinterfaces.h"

#include <QObject>
#include <QStringList>
#include <memory>

namespace modules {

// The names of the two modules, as their files are named without "lib" and ".so".
inline constexpr char sons[] = "tarvelo-sons";
inline constexpr char bilan[] = "tarvelo-bilan";

// The folders searched, in order: the installed one, then the build tree's.
QStringList dossiers();

// The root object of the module `nom` found first in `dossiers` that loads
// and offers the interface `iid`, loaded if it was not yet; nullptr when no
// folder has one, with why in `pourquoi`.
QObject* charger(const char* nom, const char* iid, const QStringList& dossiers, QString* pourquoi);

} // namespace modules

// The sounds, loaded with their module at the first sound played. Without
// the module the game stays silent, as it does without a sound device.
class LazySounds : public SoundHook {
public:
    explicit LazySounds(QStringList dossiers = modules::dossiers());
    ~LazySounds() override;
    void play(const QString& resourceName) override;
    void stop() override;
    bool isPlaying(const QString& resourceName) const override;

    // Whether the module was loaded and gave its sounds.
    bool loaded() const { return sounds_ != nullptr; }

private:
    QStringList dossiers_;
    bool tried_ = false;
    std::unique_ptr<SoundHook> sounds_;
};

// The class summary, loaded with its module the first time it is opened or
// written. Without the module, opening it tells the teacher so in a box and
// writing it says so on the standard error (exit code 1).
class LazyClassSummary : public ClassSummary {
public:
    explicit LazyClassSummary(QStringList dossiers = modules::dossiers());
    void open(QWidget* parent, Dialogs& dialogs, const Clock& clock,
              const OuvrirParametres& parametres) override;
    // Only to a module already loaded: nothing is open otherwise.
    void classeModifiee(QWidget* parent) override;
    int write(const QString& file) override;
    QByteArray pupilSheet(const QString& name, bool archived, const QDate& day) override;
    bool printDocument(QWidget* parent, const QString& title, const QString& html) override;
    // Why the module could not be loaded, once tried.
    QString why() const { return why_; }

    bool loaded() const { return summary_ != nullptr; }

private:
    ClassSummary* summary(); // nullptr without the module
    QStringList dossiers_;
    bool tried_ = false;
    ClassSummary* summary_ = nullptr; // the module's root object, kept by Qt
    QString why_;
};
