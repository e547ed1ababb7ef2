// A fresh temporary folder made the working directory for as long as the
// object lives, since every path of the game is relative to the working
// directory; the user's settings go to it too, never to the real user's.
// The former working directory comes back when it goes.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class DossierTravail {
public:
    DossierTravail();
    ~DossierTravail();
    DossierTravail(const DossierTravail&) = delete;
    DossierTravail& operator=(const DossierTravail&) = delete;

    // False when the folder could not be made or entered.
    bool valide() const { return valide_; }
    QString path() const { return dossier_.path(); }
    QString filePath(const QString& nom) const { return dossier_.filePath(nom); }

private:
    QTemporaryDir dossier_;
    QString ancien_;
    QByteArray ancienneConfig_;
    bool valide_ = false;
};
