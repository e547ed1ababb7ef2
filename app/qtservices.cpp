#include "app/qtservices.h"

#include "app/resourcetable.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMessageBox>
#include <QSoundEffect>
#include <QUrl>
#include <cstdlib>

namespace {
const QString boxTitle = QStringLiteral("Tarvelo CE1");
}

void QtDialogs::message(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, boxTitle, text, QMessageBox::Ok, parent);
    box.exec();
}

ErrorChoice QtDialogs::errorBox(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Critical, boxTitle, text, QMessageBox::Ok | QMessageBox::Cancel,
                    parent);
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Cancel ? ErrorChoice::Kill : ErrorChoice::Ignore;
}

QDate SystemClock::today() const {
    return QDate::currentDate();
}

qint64 SystemClock::currentSecs() const {
    return QDateTime::currentSecsSinceEpoch();
}

int MersenneRandom::bounded(int bound) {
    if (bound <= 1)
        return 0;
    return std::uniform_int_distribution<int>(0, bound - 1)(engine_);
}

// exit() rather than quit(): the loop ends without closing the window, so the
// window's close handler does not run a second save.
void ApplicationLifecycle::quit() {
    QCoreApplication::exit(0);
}

void ApplicationLifecycle::kill() {
    std::_Exit(EXIT_FAILURE);
}

QtSounds::QtSounds() = default;

QtSounds::~QtSounds() = default;

QSoundEffect* QtSounds::effect(const QString& resourceName) const {
    const auto it = players_.find(resourceName.toCaseFolded());
    return it != players_.end() && it->second.get() == current_ ? current_ : nullptr;
}

void QtSounds::play(const QString& resourceName) {
    std::unique_ptr<QSoundEffect>& player = players_[resourceName.toCaseFolded()];
    if (!player) {
        player = std::make_unique<QSoundEffect>();
        // "qrc:" reaches the sound embedded in the program; Qt decodes it off
        // the event thread, and plays it once it is ready.
        player->setSource(
            QUrl(QStringLiteral("qrc") + ResourceTable::cheminCatalogue(resourceName)));
    }
    stop();
    player->play();
    current_ = player.get();
}

void QtSounds::stop() {
    if (!current_)
        return;
    current_->stop();
    current_ = nullptr;
}

bool QtSounds::isPlaying(const QString& resourceName) const {
    const QSoundEffect* e = effect(resourceName);
    return e && (e->isPlaying() || e->status() == QSoundEffect::Loading ||
                 e->status() == QSoundEffect::Null);
}
