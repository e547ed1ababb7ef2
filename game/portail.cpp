#include "game/portail.h"

namespace game {

namespace {

// 12 to 19, then 21 to 29, … 91 to 99: the first factors, no multiple of ten.
constexpr int nombrePremiersFacteurs = 80;
constexpr int premierFacteur(int i) {
    const int k = i + 1; // the k-th number after 11 that is no multiple of ten
    return 11 + k + k / 9;
}
static_assert(premierFacteur(0) == 12 && premierFacteur(7) == 19 && premierFacteur(8) == 21 &&
              premierFacteur(nombrePremiersFacteurs - 1) == 99);

constexpr int secondFacteurMin = 4;
constexpr int nombreSecondsFacteurs = 6; // 4 to 9

} // namespace

QuestionAdulte tirerQuestionAdulte(RandomSource& random) {
    QuestionAdulte q;
    q.a = premierFacteur(random.bounded(nombrePremiersFacteurs));
    q.b = secondFacteurMin + random.bounded(nombreSecondsFacteurs);
    return q;
}

bool reponseJuste(const QuestionAdulte& question, const QString& reponse) {
    bool ok = false;
    const int n = reponse.trimmed().toInt(&ok);
    return ok && n == question.resultat();
}

void Portail::ouvrir(qint64 maintenant) {
    ouvert_ = true;
    derniereActivite_ = maintenant;
}

void Portail::activite(qint64 maintenant) {
    derniereActivite_ = maintenant;
}

qint64 Portail::expirer(qint64 maintenant) {
    if (!ouvert_)
        return 0;
    const qint64 ecoule = maintenant - derniereActivite_;
    // A clock set back closes it too: better one question more than a gate left open.
    if (ecoule < 0 || ecoule >= inactiviteMax) {
        ouvert_ = false;
        return 0;
    }
    return inactiviteMax - ecoule;
}

qint64 Portail::pauseRestante(qint64 maintenant) const {
    if (!debutPause_)
        return 0;
    const qint64 ecoule = maintenant - *debutPause_;
    // A clock set back ends the pause rather than keep the teacher out.
    if (ecoule < 0 || ecoule >= dureePause)
        return 0;
    return dureePause - ecoule;
}

bool Portail::compterReponse(bool juste, qint64 maintenant) {
    if (juste) {
        erreurs_ = 0;
        return false;
    }
    if (++erreurs_ < erreursAvantPause)
        return false;
    erreurs_ = 0;
    debutPause_ = maintenant;
    return true;
}

} // namespace game
