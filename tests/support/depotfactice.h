// A class folder in memory for the session's flow: records as bytes, settings,
// journals, pupils moved (renamed or archived) and writes that fail on demand.
// It keeps the record's format (players/fiche.h) so that what the flow reads
// back is what the disk would give.
#pragma once

#include "players/depotclasse.h"

#include <QHash>
#include <QMap>

class DepotFactice : public players::DepotClasse {
public:
    // ---- The class as a test sets it ----
    QMap<QString, QByteArray> fiches;          // the class's records, by name
    QMap<QString, QByteArray> archivees;       // the archives' records, by name
    QMap<QString, players::Reglages> reglages; // by name; the defaults otherwise
    QMap<QString, QList<players::LigneJournal>> journaux;
    QMap<QString, QList<players::MarqueSerie>> marques; // each journal's series marks
    QMap<QString, players::Emplacement> renvois;        // where a moved pupil's saves go
    players::ListeClasse liste;                         // what any class list reads as
    QStringList importation;                            // the last import's pupils

    // ---- Failures on demand: the next writes of a kind throw FicheError ----
    int echecsEnregistrement = 0;
    int echecsJournal = 0;

    QString preparer() override;
    QStringList eleves() override;
    QString probleme() override { return {}; }
    QString emplacement() override { return QStringLiteral("/classe/Eleves/ZRKT1/"); }
    bool ficheExiste(const QString& nom) override;
    QByteArray lireFiche(const QString& nom) override;
    players::Emplacement ouEst(const QString& nom) override;
    players::Parametres parametres(const players::Emplacement& eleve) override;
    QList<players::LigneJournal> journal(const players::Emplacement& eleve) override;
    void noterReponse(const QString& nom, const players::LigneJournal& ligne) override;
    void noterMarque(const QString& nom, const players::MarqueSerie& marque) override;
    players::ResultatAjoute enregistrer(const players::Ecriture& ecriture) override;
    players::NomExamine inscrire(const QString& saisie) override;
    void fixerNiveau(const QString& nom, int niveau) override;
    void modifierReglages(const QString& nom,
                          const std::function<void(players::Reglages&)>& changer) override;
    players::NomExamine renommer(const QString& ancien, const QString& saisie) override;
    void archiver(const QString& nom) override;
    QStringList archives() override;
    players::NomExamine restaurer(const QString& nom) override;
    players::ListeClasse lireListe(const QString& chemin) override;
    QList<players::EleveImporte> importer(const QStringList& noms,
                                          const players::SuiviImport& suivi) override;
    QStringList derniereImportation() override { return importation; }
    void retenirImportation(const QStringList& noms) override { importation = noms; }

private:
    // The record's bytes where `eleve` is.
    QByteArray* fiche(const players::Emplacement& eleve);
};
