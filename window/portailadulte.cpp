#include "window/portailadulte.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

PortailAdulte::PortailAdulte(Dialogs& dialogs, const Clock& clock, RandomSource& random)
    : dialogs_(dialogs), clock_(clock), random_(random), minuterie_(new QTimer(this)) {
    minuterie_->setObjectName(QStringLiteral("minuteriePortail"));
    minuterie_->setSingleShot(true);
    connect(minuterie_, &QTimer::timeout, this, &PortailAdulte::verifierInactivite);
}

PortailAdulte::~PortailAdulte() {
    fermer();
}

QString PortailAdulte::question(int a, int b) {
    return QStringLiteral("Pour continuer, écris le résultat de %1 × %2.").arg(a).arg(b);
}

QString PortailAdulte::pause(qint64 resteMs) {
    const qint64 secondes = (resteMs + 999) / 1000; // never "0 seconde" while it runs
    return QStringLiteral("Trois réponses fausses : attends %1 avant une nouvelle question.")
        .arg(secondes > 1 ? QStringLiteral("%1 secondes").arg(secondes)
                          : QStringLiteral("1 seconde"));
}

void PortailAdulte::fermer() {
    etat_.fermer();
    minuterie_->stop();
    fenetres_.clear();
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool PortailAdulte::poser(QWidget* parent) {
    const qint64 reste = etat_.pauseRestante(clock_.currentMSecs());
    if (reste > 0) {
        dialogs_.message(parent, pause(reste));
        return false;
    }
    const game::QuestionAdulte q = game::tirerQuestionAdulte(random_);
    const std::optional<QString> reponse = dialogs_.ask(parent, question(q.a, q.b));
    if (!reponse)
        return false; // cancelled: no answer, and none counted
    const bool juste = game::reponseJuste(q, *reponse);
    if (etat_.compterReponse(juste, clock_.currentMSecs()))
        dialogs_.message(parent, pause(game::Portail::dureePause));
    return juste;
}

bool PortailAdulte::demander(QWidget* parent) {
    verifierInactivite(); // a timer held back (a machine asleep) is not a minute more open
    if (etat_.ouvert())
        return true;
    if (!poser(parent))
        return false;
    etat_.ouvrir(clock_.currentMSecs());
    // Every event of the program passes here while the gate is open, and only then.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
    minuterie_->start(static_cast<int>(game::Portail::inactiviteMax));
    return true;
}

bool PortailAdulte::verifier(QWidget* parent) {
    return poser(parent);
}

void PortailAdulte::garder(QWidget* fenetre) {
    if (fenetre && etat_.ouvert() && !fenetres_.contains(fenetre))
        fenetres_.append(fenetre);
}

void PortailAdulte::verifierInactivite() {
    if (!etat_.ouvert())
        return;
    const qint64 reste = etat_.expirer(clock_.currentMSecs());
    if (etat_.ouvert())
        minuterie_->start(static_cast<int>(reste));
    else
        fermer();
}

bool PortailAdulte::estGardee(const QWidget* w) const {
    for (; w; w = w->parentWidget())
        if (fenetres_.contains(w))
            return true;
    return false;
}

bool PortailAdulte::eventFilter(QObject* objet, QEvent* evenement) {
    switch (evenement->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        etat_.activite(clock_.currentMSecs());
        break;
    case QEvent::Show:
        // A window opened over one of the adult's (the archives over the
        // class settings) is the adult's too; a drop-down list or a tooltip
        // is no window of its own.
        if (auto* w = qobject_cast<QWidget*>(objet);
            w && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog) && estGardee(w))
            garder(w);
        break;
    case QEvent::Hide:
        // Closed or hidden by the program; a window minimised by the system
        // (a spontaneous hide) is still the adult's.
        if (auto* w = qobject_cast<QWidget*>(objet);
            w && !evenement->spontaneous() && fenetres_.contains(w))
            fermer();
        break;
    default:
        break;
    }
    return false;
}
