// The class folder as the game's flow sees it: the pupils' records, settings
// and journals, the registrations and the teacher's operations on pupils. The
// flow (game/) reaches the disk only through this; the tests give it a fake
// (tests/support/depotfactice.h), the program the real folder (DepotDisque).
// Every call may throw FicheError, unless it says otherwise.
#pragma once

#include "players/donnees.h"
#include "players/fiche.h"
#include "players/gestion.h"
#include "players/journal.h"
#include "players/noms.h"
#include "players/parametres.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace players {

class DepotClasse {
public:
    virtual ~DepotClasse() = default;

    // ---- The class ----
    // The folders made when missing, what a copy stopped during a save left
    // removed. Returns why that clean-up was refused, or nothing; never throws.
    virtual QString preparer() = 0;
    // The pupils' names, in the roster's order.
    virtual QStringList eleves() = 0;
    // Why pupils cannot be registered or saved here (a folder missing or
    // read-only), naming its full path; nothing when all is well. Never throws.
    virtual QString probleme() = 0;
    // The full path of the pupils' folder, for the teacher.
    virtual QString emplacement() = 0;

    // ---- One pupil ----
    // A record of that name exists (a name no record may take has none). Never throws.
    virtual bool ficheExiste(const QString& nom) = 0;
    // The bytes of the pupil's record, which exists.
    virtual QByteArray lireFiche(const QString& nom) = 0;
    // Where her record is now: renamed or archived pupils are followed by their
    // marks. Never throws.
    virtual Emplacement ouEst(const QString& nom) = 0;
    // Her settings where she is; the defaults for a file missing or unreadable. Never throws.
    virtual Parametres parametres(const Emplacement& eleve) = 0;
    // Her journal where she is; empty when she has none.
    virtual QList<LigneJournal> journal(const Emplacement& eleve) = 0;
    // One answer more in her journal, where she is now.
    virtual void noterReponse(const QString& nom, const LigneJournal& ligne) = 0;
    // A series' start or end mark in her journal, where she is now.
    virtual void noterMarque(const QString& nom, const MarqueSerie& marque) = 0;
    // A series' line and level saved in her record, where she is now.
    virtual ResultatAjoute enregistrer(const Ecriture& ecriture) = 0;
    // Registers the name typed: the record and the settings, or a refusal.
    virtual NomExamine inscrire(const QString& saisie) = 0;

    // ---- The teacher's operations ----
    virtual void fixerNiveau(const QString& nom, int niveau) = 0;
    virtual void modifierReglages(const QString& nom,
                                  const std::function<void(Reglages&)>& changer) = 0;
    virtual NomExamine renommer(const QString& ancien, const QString& saisie) = 0;
    virtual void archiver(const QString& nom) = 0;
    virtual QStringList archives() = 0;
    virtual NomExamine restaurer(const QString& nom) = 0;
    virtual ListeClasse lireListe(const QString& chemin) = 0;
    // Registers the names of a class list (importerEleves), telling `suivi`
    // how it goes; stopped, returns the names handled so far.
    virtual QList<EleveImporte> importer(const QStringList& noms, const SuiviImport& suivi) = 0;

    // ---- The last import (players/derniereimportation.h) ----
    // The pupils the class's last import registered; empty when none is kept. Never throws.
    virtual QStringList derniereImportation() = 0;
    // Keeps `noms` as the last import's pupils; empty: forgets them.
    virtual void retenirImportation(const QStringList& noms) = 0;
    // ---- Pupils' data (players/effacement.h, players/conservation.h) ----
    // The confirmation naming her and what an erase would remove. Never throws.
    virtual QString questionEffacement(const Emplacement& eleve);
    // Erases her wholly; returns the paths removed.
    virtual QStringList effacer(const Emplacement& eleve);
    // The months the class keeps its journals. Never throws.
    virtual int conservationJournal();
    virtual void fixerConservationJournal(int mois);
    // The day an archived pupil was put away; none when it is not known. Never throws.
    virtual std::optional<QDate> dateArchive(const QString& nom);
    // Her files, their sizes, her journal's span (players/donnees.h). Never throws.
    virtual DonneesEleve donnees(const Emplacement& eleve);
    // Every file about her copied into `dossier`, with `autres` beside them.
    virtual QStringList exporter(const Emplacement& eleve, const QString& dossier,
                                 const QList<std::pair<QString, QByteArray>>& autres);
};

// The class folder on this machine's disk (players/stockage.h, players/gestion.h).
class DepotDisque : public DepotClasse {
public:
    QString preparer() override;
    QStringList eleves() override;
    QString probleme() override;
    QString emplacement() override;
    bool ficheExiste(const QString& nom) override;
    QByteArray lireFiche(const QString& nom) override;
    Emplacement ouEst(const QString& nom) override;
    Parametres parametres(const Emplacement& eleve) override;
    QList<LigneJournal> journal(const Emplacement& eleve) override;
    void noterReponse(const QString& nom, const LigneJournal& ligne) override;
    void noterMarque(const QString& nom, const MarqueSerie& marque) override;
    ResultatAjoute enregistrer(const Ecriture& ecriture) override;
    NomExamine inscrire(const QString& saisie) override;
    void fixerNiveau(const QString& nom, int niveau) override;
    void modifierReglages(const QString& nom,
                          const std::function<void(Reglages&)>& changer) override;
    NomExamine renommer(const QString& ancien, const QString& saisie) override;
    void archiver(const QString& nom) override;
    QStringList archives() override;
    NomExamine restaurer(const QString& nom) override;
    ListeClasse lireListe(const QString& chemin) override;
    QList<EleveImporte> importer(const QStringList& noms, const SuiviImport& suivi) override;
    QStringList derniereImportation() override;
    void retenirImportation(const QStringList& noms) override;
    QString questionEffacement(const Emplacement& eleve) override;
    QStringList effacer(const Emplacement& eleve) override;
    int conservationJournal() override;
    void fixerConservationJournal(int mois) override;
    std::optional<QDate> dateArchive(const QString& nom) override;
    DonneesEleve donnees(const Emplacement& eleve) override;
    QStringList exporter(const Emplacement& eleve, const QString& dossier,
                         const QList<std::pair<QString, QByteArray>>& autres) override;
};

} // namespace players
