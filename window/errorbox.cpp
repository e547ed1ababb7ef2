/*
 * Turns whatever a handler throws into a message box and acts on the answer. run catches the
 * exception, messageDe finds its sentence, and report shows it with the two choices and kills the
 * program on Kill.
 */
#include "window/errorbox.h"

#include <new>
#include <stdexcept>

QString texteBoiteErreur(const QString& message) {
    QString texte = message.trimmed();
    if (!texte.endsWith(QLatin1Char('.')))
        texte += QLatin1Char('.');
    return texte + QStringLiteral("\n\nClique sur OK pour continuer (des données peuvent être "
                                  "perdues).\nClique sur Annuler pour fermer le jeu.");
}

QString messageDe(const std::exception_ptr& error) {
    try {
        // Rethrowing gives access to the type behind the pointer. bad_alloc is caught before
        // std::exception, its base class, which would otherwise take it.
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return QStringLiteral("Mémoire insuffisante");
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Erreur inconnue");
    }
}

bool ErrorReporter::run(const std::function<void()>& handler) noexcept {
    try {
        handler();
        return true;
    } catch (...) {
        report(messageDe(std::current_exception()));
        return false;
    }
}

void ErrorReporter::report(const QString& message) noexcept {
    try {
        if (dialogs_.errorBox(parent_, texteBoiteErreur(message)) == ErrorChoice::Kill)
            lifecycle_.kill();
    } catch (...) {
        // The box itself failed: nothing sensible is left but to stop.
        lifecycle_.kill();
    }
}
