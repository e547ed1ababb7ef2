// The game's start, one for the program, the play-through driver and the
// benchmarks that open its window: the application with Qt's French texts,
// its icon and the guard of the event loop, then the window opened as the
// program opens it.
#pragma once

#include "services/services.h"
#include "window/errorbox.h"

#include <QApplication>
#include <QTranslator>
#include <memory>
#include <optional>

class QSettings;
class ResourceTable;
class TForm1;

// Qt lets no exception cross its event loop: whatever a handler let through
// ends in notify() and shows the error box.
class ApplicationTarvelo : public QApplication {
public:
    // Qt's own texts in French, the desktop entry's name and the icon, at once.
    ApplicationTarvelo(int& argc, char** argv, const ResourceTable& resources);

    // From now on, what a handler lets through shows the error box of `services`.
    void garder(Services services);
    // The window the error box stands over; none once it is gone.
    void placerErreurs(QWidget* parent);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    QTranslator qtFrancais_;
    std::optional<ErrorReporter> reporter_;
};

// Opens the game's window as the program does: its handlers guarded by the
// error box, opened as it was left in `reglages` (or fitted to the screen),
// shown, and pulled back within the screen once its frame is known.
std::unique_ptr<TForm1> demarrer(ApplicationTarvelo& app, Services services,
                                 const ResourceTable& resources, QSettings& reglages);
