/*
 * Runs slow work on pupils' files away from the window, and holds the pieces of window built on
 * it. A LanceurDisque takes a job and a function to call when it is over; the job must touch no
 * widget, and what it finds travels to the second function through shared pointers. Errors are
 * caught inside the job and come back as text. Because a window may close meanwhile, the second
 * functions test a QPointer before using it.
 */
#include "window/donneeseleves.h"

#include "game/modeleclasse.h"
#include "services/services.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QThread>

#include <memory>

LanceurDisque lanceurSurUnFil(QObject* proprietaire) {
    QPointer<QObject> garde(proprietaire);
    return [garde](std::function<void()> job, std::function<void()> fini) {
        QThread* fil = QThread::create(std::move(job));
        // The owner is the context of this connection: `fini` runs on the owner's thread, and not
        // at all once the owner is destroyed.
        QObject::connect(fil, &QThread::finished, garde, [fil, fini] {
            fil->wait();
            fil->deleteLater();
            fini();
        });
        // The owner gone first: the thread ends on its own and is deleted then.
        QObject::connect(fil, &QThread::finished, fil, [fil, garde] {
            // With the owner alive, the connection above deletes the thread instead.
            if (!garde)
                fil->deleteLater();
        });
        fil->start();
    };
}

// Same contract without a thread: both functions have run by the time the call returns.
LanceurDisque lanceurImmediat() {
    return [](const std::function<void()>& job, const std::function<void()>& fini) {
        job();
        fini();
    };
}

void demanderEffacement(QWidget* parent, Dialogs& dialogs, game::ModeleClasse& classe,
                        const players::Emplacement& eleve, const LanceurDisque& lanceur,
                        const std::function<void()>& apres) {
    // Two launches follow each other: the first works out the question, its end asks it, and a yes
    // starts the second, which erases. This function may return before any of that, so the lambdas
    // copy `lanceur`, `apres` and `eleve`, while `dialogs` and `classe` are held by reference and
    // must outlive both launches.
    auto question = std::make_shared<QString>();
    QPointer<QWidget> fenetre(parent);
    lanceur([&classe, eleve, question] { *question = classe.questionEffacement(eleve); },
            [=, &dialogs, &classe] {
                if (!fenetre || !dialogs.confirm(fenetre, *question, QStringLiteral("Effacer")))
                    return;
                auto effaces = std::make_shared<QStringList>();
                auto erreur = std::make_shared<QString>();
                lanceur(
                    [&classe, eleve, effaces, erreur] {
                        try {
                            *effaces = classe.effacer(eleve);
                        } catch (const players::FicheError& e) {
                            *erreur = e.message();
                        }
                    },
                    [=, &dialogs] {
                        // The erasing is done by now; a closed window only loses its report.
                        if (!fenetre)
                            return;
                        // Called before the error is looked at, so the caller refreshes after a
                        // failure too.
                        apres();
                        if (!erreur->isEmpty()) {
                            dialogs.message(fenetre, *erreur);
                            return;
                        }
                        QString texte =
                            QStringLiteral("Tous les fichiers de %1%2 ont été effacés :\n")
                                .arg(eleve.nom,
                                     eleve.archive ? QStringLiteral(" (archives)") : QString());
                        for (const QString& f : std::as_const(*effaces))
                            texte += QStringLiteral("• ") + f + QLatin1Char('\n');
                        dialogs.report(fenetre, QStringLiteral("Effacer un élève"),
                                       texte.trimmed());
                    });
            });
}

ConservationJournal::ConservationJournal(Dialogs& dialogs, game::ModeleClasse& classe,
                                         const LanceurDisque& lanceur, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs), classe_(classe), lanceur_(lanceur),
      choix_(new QComboBox(this)), mois_(classe.conservationJournal()) {
    auto* texte = new QLabel(QStringLiteral("Conserver le journal des réponses :"), this);
    texte->setBuddy(choix_);
    for (const int mois : {3, 6, 12, 24})
        choix_->addItem(QStringLiteral("%1 mois").arg(mois), mois);
    // A stored length outside the four choices gives index -1, and the box shows none selected.
    choix_->setCurrentIndex(choix_->findData(mois_));
    choix_->setToolTip(QStringLiteral("Les réponses plus anciennes sont retirées du journal de "
                                      "chaque élève au démarrage du jeu."));
    auto* ligne = new QHBoxLayout(this);
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->addWidget(texte);
    ligne->addWidget(choix_);
    ligne->addStretch();
    // `activated` comes from the user's choice alone, so putting the index back from code in
    // choisi() does not start another save.
    connect(choix_, &QComboBox::activated, this, &ConservationJournal::choisi);
}

void ConservationJournal::choisi(int index) {
    const int mois = choix_->itemData(index).toInt();
    if (mois == mois_)
        return;
    auto erreur = std::make_shared<QString>();
    QPointer<ConservationJournal> moi(this);
    game::ModeleClasse& classe = classe_;
    lanceur_(
        [&classe, mois, erreur] {
            try {
                classe.fixerConservationJournal(mois);
            } catch (const players::FicheError& e) {
                *erreur = e.message();
            }
        },
        [moi, mois, erreur] {
            if (!moi)
                return;
            if (erreur->isEmpty()) {
                // mois_ follows the model only after a save that worked; it is the value to go
                // back to otherwise.
                moi->mois_ = mois;
                return;
            }
            // The box already shows the refused choice, so it is set back to the last one saved
            // before the error is told.
            moi->choix_->setCurrentIndex(moi->choix_->findData(moi->mois_));
            moi->dialogs_.message(moi, *erreur);
        });
}

void DelegueArchive::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    const QString date = index.data(roleDateArchive).toString();
    if (date.isEmpty())
        return;
    QStyleOptionViewItem o = option;
    // Fills in the text of the item, needed to measure the name; the option received does not
    // carry it.
    initStyleOption(&o, index);
    const int nom = o.fontMetrics.horizontalAdvance(o.text);
    // The date starts three average letters after the name: with a name 50 pixels wide and letters
    // of 7, at 71 from the row's left edge.
    QRect zone = o.rect.adjusted(nom + 3 * o.fontMetrics.averageCharWidth(), 0, -4, 0);
    painter->save();
    painter->setPen(o.palette.color(o.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                     : QPalette::PlaceholderText));
    painter->drawText(zone, Qt::AlignVCenter | Qt::AlignLeft, date);
    painter->restore();
}

QSize DelegueArchive::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize taille = QStyledItemDelegate::sizeHint(option, index);
    const QString date = index.data(roleDateArchive).toString();
    // Widens the row by the date and four letters, three for the gap left in paint() and one to
    // spare.
    if (!date.isEmpty())
        taille.rwidth() +=
            option.fontMetrics.horizontalAdvance(date) + 4 * option.fontMetrics.averageCharWidth();
    return taille;
}
