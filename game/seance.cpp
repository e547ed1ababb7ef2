#include "game/seance.h"

#include "players/fiche.h"
#include "players/imageseleves.h"

#include <QDateTime>
#include <QPointer>
#include <algorithm>
#include <memory>

namespace game {

QStringList imagesDeClasse(players::DepotClasse& depot, const QStringList& noms) {
    QStringList images;
    images.reserve(noms.size());
    for (const QString& nom : noms)
        images << depot.parametres({nom, false}).reglages.image;
    return images;
}

Seance::Seance(players::DepotClasse& depot, DiskWorker& ouvrier, RandomSource& random,
               const Clock& clock, QObject* parent)
    : QObject(parent), depot_(depot), ouvrier_(ouvrier), clock_(clock), partie_(random, clock),
      lignes_(new players::LignesFiche(this)) {}

Seance::~Seance() {
    ouvrier_.finish();
}

// ---- The class ----

Roster Seance::ouvrirClasse() {
    Roster roster;
    roster.refus = depot_.preparer();
    roster.noms = depot_.eleves();
    roster.images = imagesDeClasse(depot_, roster.noms);
    return roster;
}

Roster Seance::relireClasse(Suivi* suivi) {
    listePerimee_ = false;
    Roster roster = ouvrirClasse();
    const Suivi s = suivre();
    if (suivi)
        *suivi = s;
    return roster;
}

Suivi Seance::suivre() {
    if (!partie_.etat().joueurChoisi)
        return Suivi::Ici;
    const players::Emplacement maintenant = ici();
    if (maintenant.archive) {
        oublier();
        return Suivi::Archivee;
    }
    if (maintenant.nom != partie_.etat().joueur) {
        choisir(maintenant.nom);
        return Suivi::Renommee;
    }
    return Suivi::Ici;
}

// ---- The pupil ----

bool Seance::choisir(const QString& nom) {
    lignes_->vider();
    empreinteLue_.reset();
    partie_.choisirJoueur(nom);
    lireReglages();
    if (!depot_.ficheExiste(nom))
        return false;
    const QByteArray contenu = depot_.lireFiche(nom);
    players::Fiche fiche = players::analyserFiche(contenu, nom);
    partie_.ficheLue(fiche.niveau);
    lignes_->remplacer(std::move(fiche.lignes));
    empreinteLue_ = players::empreinte(contenu);
    return true;
}

void Seance::oublier() {
    lignes_->vider();
    empreinteLue_.reset();
    partie_.oublierJoueur();
    lireReglages();
}

players::Emplacement Seance::ici() {
    const EtatPartie& e = partie_.etat();
    return e.joueurChoisi ? depot_.ouEst(e.joueur) : players::Emplacement{e.joueur, false};
}

void Seance::lireReglages() {
    // Where her files are now: a pupil renamed or archived since this copy
    // chose her keeps her settings until the window follows her.
    const players::Emplacement eleve = ici();
    const players::Reglages r =
        partie_.etat().joueurChoisi ? depot_.parametres(eleve).reglages : players::Reglages{};
    partie_.reglages(r);
    // "Révision des erreurs": the numbers missed in the last series at this level.
    QList<int> aReviser;
    if (r.revision) {
        try {
            aReviser = players::nombresAReviser(depot_.journal(eleve), partie_.etat().niveau);
        } catch (const players::FicheError&) {
            // No journal to read: the series draws as usual.
        }
    }
    partie_.reviser(r.revision, aReviser);
}

bool Seance::peutJouer() {
    // Only for a pupil whose record was read (a failed load leaves no lines):
    // the series would otherwise be saved over that record without its history.
    const EtatPartie& e = partie_.etat();
    return e.joueurChoisi && !lignes_->lignes().isEmpty() && depot_.ficheExiste(e.joueur);
}

players::NomExamine Seance::inscrire(const QString& saisie) {
    const players::NomExamine examen = depot_.inscrire(saisie);
    if (examen.refus == players::RefusNom::Aucun) {
        donnerImage(examen.nom);
        choisir(examen.nom);
    }
    return examen;
}

void Seance::donnerImage(const QString& nom) {
    QStringList autres = depot_.eleves();
    autres.removeAll(nom);
    const QString image = players::imageLibre(imagesDeClasse(depot_, autres));
    try {
        depot_.modifierReglages(nom, [&image](players::Reglages& r) {
            if (r.image.isEmpty())
                r.image = image;
        });
    } catch (const players::FicheError&) {
        // Registered all the same; the teacher can give her one in the class settings.
    }
}

// ---- A series ----

void Seance::reprendreSauvegarde(const ApresEcriture& fait) {
    if (sauvegardesEnCours_ > 0) {
        quandEcrit([self = QPointer<Seance>(this), fait] {
            if (self)
                self->reprendreSauvegarde(fait);
        });
        return;
    }
    if (partie_.serie().phase() != players::Phase::Conclue) {
        fait(FinSauvegarde{});
        return;
    }
    enregistrer(players::Chemin::Commencer, fait);
}

void Seance::commencer() {
    lireReglages(); // changed on another machine since: this series takes them
    partie_.commencer();
    ++serie_;
    debutSerieMs_ = clock_.currentMSecs();
    marquerSerie(false);
}

void Seance::marquerSerie(bool fin) {
    const EtatPartie& e = partie_.etat();
    if (!e.joueurChoisi)
        return;
    const qint64 maintenant = clock_.currentMSecs();
    const QDateTime horloge = QDateTime::fromMSecsSinceEpoch(maintenant - maintenant % 1000);
    players::MarqueSerie marque;
    marque.quand = players::heureDuJournal(horloge.date(), horloge.time());
    marque.fin = fin;
    marque.niveau = exercises::niveauJouable(partie_.serie().niveauJoue());
    if (fin) {
        marque.points = e.points;
        marque.secondes =
            static_cast<int>(std::max<qint64>(0, (maintenant - debutSerieMs_) / 1000));
    }
    posterAuJournal([marque](players::DepotClasse& depot, const QString& nom) {
        depot.noterMarque(nom, marque);
    });
}

Verdict Seance::repondre(const QString& saisie) {
    const Verdict verdict = partie_.repondre(saisie);
    if (verdict.resultat != Resultat::Vide)
        noterAuJournal();
    return verdict;
}

void Seance::noterAuJournal() {
    const std::optional<players::LigneJournal>& ligne = partie_.derniereReponse().journal;
    if (!ligne)
        return;
    posterAuJournal([ligne = *ligne](players::DepotClasse& depot, const QString& nom) {
        depot.noterReponse(nom, ligne);
    });
}

void Seance::posterAuJournal(std::function<void(players::DepotClasse&, const QString&)> ecrire) {
    auto erreur = std::make_shared<std::optional<QString>>();
    players::DepotClasse& depot = depot_;
    ouvrier_.post(
        [&depot, nom = partie_.etat().joueur, ecrire = std::move(ecrire), erreur] {
            try {
                ecrire(depot, nom);
            } catch (const players::FicheError& e) {
                *erreur = e.message();
            } catch (const std::exception& e) {
                *erreur = QString::fromUtf8(e.what());
            }
        },
        [self = QPointer<Seance>(this), serie = serie_, erreur] {
            if (!self || !*erreur || self->journalEnPanne_ == serie)
                return;
            self->journalEnPanne_ = serie;
            emit self->probleme(**erreur +
                                QStringLiteral(" Le jeu continue : les points de la série "
                                               "seront enregistrés comme d'habitude."));
        });
}

// ---- Saving ----

// What the worker's write gave.
struct Seance::Ecrit {
    std::optional<players::ResultatAjoute> ajout;
    QString erreur; // when `ajout` is none
};

void Seance::enregistrer(players::Chemin chemin, const ApresEcriture& fait) {
    if (sauvegardesEnCours_ > 0) {
        // Decided once the save before it is over, on what it left.
        quandEcrit([self = QPointer<Seance>(this), chemin, fait] {
            if (self)
                self->enregistrer(chemin, fait);
        });
        return;
    }
    if (chemin == players::Chemin::FinDuTemps && partie_.serie().phase() == players::Phase::EnCours)
        marquerSerie(true);
    const players::Decision decision = partie_.decider(chemin);
    if (!decision.ecriture) {
        partie_.ecrite(true);
        partie_.appliquerNiveauDecide();
        fait(FinSauvegarde{});
        return;
    }
    ++sauvegardesEnCours_;
    auto ecrit = std::make_shared<Ecrit>();
    players::DepotClasse& depot = depot_;
    ouvrier_.post(
        [&depot, ecriture = *decision.ecriture, ecrit] {
            try {
                ecrit->ajout = depot.enregistrer(ecriture);
            } catch (const players::FicheError& e) {
                ecrit->erreur = e.message();
            } catch (const std::exception& e) {
                ecrit->erreur = QString::fromUtf8(e.what());
            }
        },
        [self = QPointer<Seance>(this), chemin, ecriture = *decision.ecriture, ecrit, fait] {
            if (!self)
                return;
            --self->sauvegardesEnCours_;
            FinSauvegarde fin;
            try {
                fin = self->apresEcriture(chemin, ecriture, *ecrit);
            } catch (const players::FicheError& e) {
                // Written, but her record could not be read back.
                fin = FinSauvegarde{false, ApresSauvegarde::Rien, e.message()};
            }
            fait(fin);
        });
}

void Seance::quandEcrit(const std::function<void()>& ensuite) {
    if (sauvegardesEnCours_ == 0) {
        ensuite();
        return;
    }
    // After the `done` of every save posted before it.
    ouvrier_.post({}, ensuite);
}

FinSauvegarde Seance::apresEcriture(players::Chemin chemin, const players::Ecriture& ecriture,
                                    const Ecrit& ecrit) {
    if (!ecrit.ajout) {
        partie_.ecrite(false);
        FinSauvegarde echec{false, ApresSauvegarde::Rien, ecrit.erreur};
        if (chemin == players::Chemin::Commencer)
            echec.erreur += QStringLiteral(" Le résultat de %1 « %2 » n'a pas été gardé.")
                                .arg(ecriture.eleve, ecriture.ligne);
        return echec;
    }
    const std::optional<players::ResultatAjoute>& ajout = ecrit.ajout;
    partie_.ecrite(true);
    // Only the pupil whose record was written is read again: another pupil
    // chosen since keeps the window.
    const EtatPartie& e = partie_.etat();
    const bool sienne = ecriture.eleve == e.joueur && e.joueurChoisi;
    if (ajout->ecrit != players::Emplacement{ecriture.eleve, false}) {
        // Renamed or archived (here or on another machine) since this copy chose
        // her: the line went to her record where it is now. Renamed, she is
        // followed to her new name at once; archived, she plays on (her next
        // lines go to the archives too) and is no longer chosen back on the
        // welcome screen.
        listePerimee_ = true;
        if (!ajout->ecrit.archive && sienne) {
            suivre();
            partie_.appliquerNiveauDecide();
            return FinSauvegarde{true, ApresSauvegarde::EleveSuivie, {}};
        }
    }
    FinSauvegarde fin;
    if (sienne) {
        if (ajouterALaLecture(*ajout, ecriture.ligne))
            fin.apres = ApresSauvegarde::LigneAjoutee;
        else if (const QString joueur = e.joueur; choisir(joueur))
            fin.apres = ApresSauvegarde::FicheRelue;
    }
    partie_.appliquerNiveauDecide();
    return fin;
}

bool Seance::ajouterALaLecture(const players::ResultatAjoute& ajout, const QString& ligne) {
    // Otherwise the record is read again whole, as when the pupil is chosen.
    if (ligne.isEmpty() || !ajout.avant || ajout.avant != empreinteLue_ ||
        lignes_->lignes().size() < 2 || ligne.contains(QLatin1Char('\n')) ||
        ligne.contains(QLatin1Char('\r')))
        return false;
    // The texts as reading the record back would give them.
    lignes_->ajouter(QStringLiteral("Ton niveau :"), QString::number(ajout.niveau),
                     QString::fromUtf8(ligne.toUtf8()));
    empreinteLue_ = ajout.apres;
    partie_.ficheLue(ajout.niveau);
    return true;
}

} // namespace game
