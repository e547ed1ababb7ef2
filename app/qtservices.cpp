/*
 * Carries out the game's requests to the outside world with Qt dialogs, the system clock, a seeded
 * generator and the ways to end the process. Each dialog is modal and blocks its caller in a
 * nested event loop until it is answered, so timers and other events can still run meanwhile.
 * Where the user supplies a text or a path, an empty optional means the request was cancelled.
 */
#include "app/qtservices.h"

#include "window/boiterapport.h"
#include "window/tailles.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <cstdlib>

namespace {
const QString boxTitle = QStringLiteral("Tarvelo CE1");
}

void QtDialogs::message(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, boxTitle, text, QMessageBox::Ok, parent);
    tailles::agrandirBoite(box, tailles::echelleDe(parent));
    box.exec();
}

ErrorChoice QtDialogs::errorBox(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Critical, boxTitle, text, QMessageBox::Ok | QMessageBox::Cancel,
                    parent);
    // Enter therefore resumes the game, while Escape or closing the box counts as Cancel and
    // returns Kill.
    box.setDefaultButton(QMessageBox::Ok);
    tailles::agrandirBoite(box, tailles::echelleDe(parent));
    return box.exec() == QMessageBox::Cancel ? ErrorChoice::Kill : ErrorChoice::Ignore;
}

std::optional<QString> QtDialogs::ask(QWidget* parent, const QString& question) {
    QInputDialog boite(parent);
    boite.setWindowTitle(boxTitle);
    boite.setLabelText(question);
    boite.setInputMode(QInputDialog::TextInput);
    boite.setOkButtonText(QStringLiteral("Valider"));
    boite.setCancelButtonText(QStringLiteral("Annuler"));
    // Only a cancelled box gives nullopt; validating an empty field gives an empty string, which
    // callers must handle separately.
    if (boite.exec() != QDialog::Accepted)
        return std::nullopt;
    return boite.textValue();
}

std::optional<QString> QtDialogs::askWith(QWidget* parent, const QString& question,
                                          const QString& initial) {
    QInputDialog boite(parent);
    boite.setWindowTitle(boxTitle);
    boite.setLabelText(question);
    boite.setInputMode(QInputDialog::TextInput);
    boite.setTextValue(initial);
    boite.setOkButtonText(QStringLiteral("Valider"));
    boite.setCancelButtonText(QStringLiteral("Annuler"));
    // Selected after setTextValue, since setting the text drops any selection; typing then
    // replaces the proposed text at once.
    if (auto* champ = boite.findChild<QLineEdit*>())
        champ->selectAll();
    if (boite.exec() != QDialog::Accepted)
        return std::nullopt;
    return boite.textValue();
}

std::optional<QString> QtDialogs::chooseFile(QWidget* parent, const QString& title,
                                             const QString& filter) {
    const QString fichier = QFileDialog::getOpenFileName(parent, title, QDir::homePath(), filter);
    // Qt reports a cancelled choice as an empty path, turned here into nullopt.
    if (fichier.isEmpty())
        return std::nullopt;
    return fichier;
}

void QtDialogs::report(QWidget* parent, const QString& title, const QString& text) {
    BoiteRapport boite(title, text, parent);
    boite.exec();
}

std::optional<QString> QtDialogs::chooseFolder(QWidget* parent, const QString& title) {
    const QString dossier = QFileDialog::getExistingDirectory(parent, title, QDir::homePath());
    if (dossier.isEmpty())
        return std::nullopt;
    return dossier;
}

bool QtDialogs::confirm(QWidget* parent, const QString& text, const QString& action) {
    QMessageBox boite(QMessageBox::Warning, boxTitle, text, QMessageBox::NoButton, parent);
    QPushButton* oui = boite.addButton(action, QMessageBox::DestructiveRole);
    QPushButton* non = boite.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
    // Both Enter and Escape lead to the refusal, so the action needs a deliberate choice.
    boite.setDefaultButton(non);
    boite.setEscapeButton(non);
    tailles::agrandirBoite(boite, tailles::echelleDe(parent));
    boite.exec();
    // The buttons are custom ones, for which exec() returns no standard button value, so the
    // clicked pointer is compared instead.
    return boite.clickedButton() == oui;
}

QDate SystemClock::today() const {
    return QDate::currentDate();
}

qint64 SystemClock::currentSecs() const {
    return QDateTime::currentSecsSinceEpoch();
}

qint64 SystemClock::currentMSecs() const {
    return QDateTime::currentMSecsSinceEpoch();
}

int MersenneRandom::bounded(int bound) {
    // Besides avoiding the invalid range 0 to -1 for a bound of 0, this draws nothing from the
    // engine, so such calls leave the seeded sequence where it was.
    if (bound <= 1)
        return 0;
    // Both ends are included: a bound of 6 gives 0 to 5.
    return std::uniform_int_distribution<int>(0, bound - 1)(engine_);
}

// exit() rather than quit(): the loop ends without closing the window, so the
// window's close handler does not run a second save.
void ApplicationLifecycle::quit() {
    QCoreApplication::exit(0);
}

void ApplicationLifecycle::restart(const QStringList& arguments) {
    // Detached, so that the new process survives this one; the two may overlap until the event
    // loop here has ended.
    QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments);
    QCoreApplication::exit(0);
}

void ApplicationLifecycle::kill() {
    // Skips destructors and exit handlers, unlike the two methods above, and reports failure to
    // whoever started the program.
    std::_Exit(EXIT_FAILURE);
}
