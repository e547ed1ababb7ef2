// The error box: what the player sees when a handler fails, and the one place
// where every handler's errors are caught so that none crosses Qt's event loop.
#pragma once

#include "services/services.h"

#include <QString>
#include <exception>
#include <functional>

// The error's own message (with a full stop added when it lacks one), an empty
// line, and the two choices.
QString texteBoiteErreur(const QString& message);

// The sentence for a caught exception.
QString messageDe(const std::exception_ptr& error);

class ErrorReporter {
public:
    ErrorReporter(Dialogs& dialogs, Lifecycle& lifecycle)
        : dialogs_(dialogs), lifecycle_(lifecycle) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    // Runs a handler; an error ends it where it arose and shows the error box.
    // OK goes on with the next event, Cancel ends the program at once.
    // Returns false when the handler failed.
    bool run(const std::function<void()>& handler) noexcept;
    void report(const QString& message) noexcept;

private:
    Dialogs& dialogs_;
    Lifecycle& lifecycle_;
    QWidget* parent_ = nullptr;
};
