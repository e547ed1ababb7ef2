// The game as a screen reader gives it: the values the pupil needs in the
// names of their widgets, and the question asked told at once.
#include "exercises/typesexercice.h"
#include "ui_tform1.h"
#include "window/accessibilite.h"
#include "window/tform1.h"

#include <QLabel>

using exercises::NombreDemande;

void TForm1::preparerLecteur() {
    annonce_ = new accessibilite::Annonce(ui_->centralwidget);
}

void TForm1::nommerValeurs() {
    Ui::TForm1& u = *ui_;
    accessibilite::nommer(
        u.Label6, accessibilite::nomValeur(QStringLiteral("Nombre à placer"), u.Label6->text()));
    accessibilite::nommer(
        u.Label2,
        accessibilite::nomValeur(QStringLiteral("Nombre montré par le boulier"), u.Label2->text()));
    const QString boules = accessibilite::lireBoulier(partie_.boulier());
    if (u.Image1->accessibleDescription() != boules)
        u.Image1->setAccessibleDescription(boules);
}

void TForm1::direQuestion() {
    switch (partie_.typeExercice().nombreDemande) {
    case NombreDemande::Etiquette:
        annonce_->dire(ui_->Label6->accessibleName());
        break;
    case NombreDemande::Boulier:
        annonce_->dire(QStringLiteral("Écris le nombre du boulier : ") +
                       accessibilite::lireBoulier(partie_.boulier()));
        break;
    case NombreDemande::Aucun:
        break;
    }
}
