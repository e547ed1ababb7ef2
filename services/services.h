// The narrow interfaces through which the game reaches the outside world:
// modal boxes, today's date and the clock, the random generator, the sound
// hook, the class summary, the end of the program and the worker that does the
// disk's slow writes. The program passes the real ones; tests
// pass recording fakes so that nothing blocks or depends on the day.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

class QWidget;

enum class ErrorChoice { Ignore, Kill };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A modal box with one text and one OK button; returns once it is closed.
    virtual void message(QWidget* parent, const QString& text) = 0;
    // The error box: OK resumes (Ignore), Cancel ends the program (Kill).
    virtual ErrorChoice errorBox(QWidget* parent, const QString& text) = 0;
    // A modal box with a question, a one-line field, OK and Cancel; returns
    // the text typed, or none when cancelled. None where no one can answer.
    virtual std::optional<QString> ask(QWidget* parent, const QString& question) {
        Q_UNUSED(parent);
        Q_UNUSED(question);
        return std::nullopt;
    }
    // The same with the field holding `initial`, all of it selected: typing
    // replaces it, an arrow key keeps it to change a letter.
    virtual std::optional<QString> askWith(QWidget* parent, const QString& question,
                                           const QString& initial) {
        Q_UNUSED(initial);
        return ask(parent, question);
    }
    // A file to open, chosen among those `filter` shows ("Listes (*.txt *.csv)");
    // none when cancelled, and where no one can choose.
    virtual std::optional<QString> chooseFile(QWidget* parent, const QString& title,
                                              const QString& filter) {
        Q_UNUSED(parent);
        Q_UNUSED(title);
        Q_UNUSED(filter);
        return std::nullopt;
    }
    // A text of many lines (a report) in a box that scrolls, with one OK button.
    virtual void report(QWidget* parent, const QString& title, const QString& text) {
        Q_UNUSED(title);
        message(parent, text);
    }
    // A folder to write into, chosen by the user; none when cancelled, and
    // where no one can choose.
    virtual std::optional<QString> chooseFolder(QWidget* parent, const QString& title) {
        Q_UNUSED(parent);
        Q_UNUSED(title);
        return std::nullopt;
    }
    // A question with two buttons, `action` ("Effacer") and "Annuler", the
    // latter chosen by default; true for the action. False where no one can answer.
    virtual bool confirm(QWidget* parent, const QString& text, const QString& action) {
        Q_UNUSED(parent);
        Q_UNUSED(text);
        Q_UNUSED(action);
        return false;
    }
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDate today() const = 0;
    virtual qint64 currentSecs() const = 0;
    // The same in milliseconds, for the time a pupil takes to answer.
    virtual qint64 currentMSecs() const { return currentSecs() * 1000; }
};

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void seed(quint64 value) = 0;
    // A whole number spread evenly over 0 .. bound - 1 (bound >= 1).
    virtual int bounded(int bound) = 0;
};

class SoundHook {
public:
    virtual ~SoundHook() = default;
    // Starts the named sound resource, stopping any sound still playing; never waits.
    virtual void play(const QString& resourceName) = 0;
    // Stops whatever sound is playing.
    virtual void stop() = 0;
    // Whether the named sound is playing (or about to, once loaded).
    virtual bool isPlaying(const QString& resourceName) const = 0;
};

// Opens the game's "Paramètres de la classe" over `dessus`, with `eleve`'s row
// chosen when she is named.
using OuvrirParametres = std::function<void(QWidget* dessus, const QString& eleve)>;

// The class summary ("Bilan de la classe"): its window, and its sheet written
// to a file. The program loads it at first use.
class ClassSummary {
public:
    virtual ~ClassSummary() = default;
    // Shows the window over `parent`: one per parent, read again and raised.
    // `parametres`, when given, opens the game's "Paramètres de la classe"
    // (behind its adult gate) from a button of the window, over the summary
    // and on the pupil chosen there.
    virtual void open(QWidget* parent, Dialogs& dialogs, const Clock& clock,
                      const OuvrirParametres& parametres) = 0;
    // The class's files were changed from the game (a level, a setting, a
    // pupil renamed…): the window open over `parent`, if any, reads them again.
    virtual void classeModifiee(QWidget* parent) = 0;
    // Writes the sheet to `file` (.csv or .pdf, chosen by its extension) and
    // says what it did on the standard output, what failed on the standard
    // error. Returns the program's exit code: 0 written, 1 the file could not
    // be written, 2 a wrong request.
    virtual int write(const QString& file) = 0;
    // One pupil's sheet (her figures, the chart, every series), in the class
    // or in its archives, as the bytes of a PDF file; empty when it cannot be made.
    virtual QByteArray pupilSheet(const QString& name, bool archived, const QDate& day) {
        Q_UNUSED(name);
        Q_UNUSED(archived);
        Q_UNUSED(day);
        return {};
    }
    // The print dialog over `parent` (a printer, or a PDF file), then `html`
    // printed under `title`. False when nothing was printed.
    virtual bool printDocument(QWidget* parent, const QString& title, const QString& html) {
        Q_UNUSED(parent);
        Q_UNUSED(title);
        Q_UNUSED(html);
        return false;
    }
};

class Lifecycle {
public:
    virtual ~Lifecycle() = default;
    // Asks the event loop to end once the running handler returns.
    virtual void quit() = 0;
    // Ends the program at once, saving nothing.
    virtual void kill() = 0;
    // Starts the program again with these arguments, then ends this run as
    // quit() does.
    virtual void restart(const QStringList& arguments) = 0;
};

// The work that may wait on the disk (another copy's lock, a slow share, an
// fsync), done off the window's thread: the jobs run one after another in the
// order they were posted; each one's `done` then runs on the thread that
// posted it, in the same order, from its event loop.
class DiskWorker {
public:
    virtual ~DiskWorker() = default;
    virtual void post(std::function<void()> job, std::function<void()> done) = 0;
    // Returns once every job posted so far has run: for the end of the
    // program, so that no answer or series is lost.
    virtual void finish() = 0;
};

struct Services {
    Dialogs& dialogs;
    Clock& clock;
    RandomSource& random;
    SoundHook& sounds;
    Lifecycle& lifecycle;
    ClassSummary& classSummary;
    DiskWorker& disk;
};
