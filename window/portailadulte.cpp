#include "window/portailadulte.h"

PortailAdulte::PortailAdulte(Dialogs& dialogs, const Clock& clock, RandomSource& random)
    : dialogs_(dialogs), clock_(clock), random_(random) {}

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
    if (etat_.ouvert())
        return true;
    if (!poser(parent))
        return false;
    etat_.ouvrir(clock_.currentMSecs());
    return true;
}

bool PortailAdulte::verifier(QWidget* parent) {
    return poser(parent);
}
