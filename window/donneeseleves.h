// The pupils' data from the class's windows: erasing a pupil after a
// confirmation that names her and what goes, the journals' keeping time, and
// the archive day beside each archived pupil. The disk's work runs off the
// window's thread.
#pragma once

#include "players/fiche.h"

#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>

class Dialogs;
class QComboBox;
namespace game {
class ModeleClasse;
}

// How a job that may wait on the disk runs: `job` on another thread, then
// `fini` on the window's. By default on a thread of its own (lanceurSurUnFil);
// a test may run both at once (lanceurImmediat).
using LanceurDisque = std::function<void(std::function<void()> job, std::function<void()> fini)>;
LanceurDisque lanceurSurUnFil(QObject* proprietaire);
LanceurDisque lanceurImmediat();

// "Effacer…": what her erase would remove read off the window's thread, the
// confirmation, then the erase; a box tells what was erased, or what was and
// what was not. `apres` runs once something may have been erased.
void demanderEffacement(QWidget* parent, Dialogs& dialogs, game::ModeleClasse& classe,
                        const players::Emplacement& eleve, const LanceurDisque& lanceur,
                        const std::function<void()>& apres);

// "Conserver le journal des réponses : 12 mois": the class's choice, stored
// as soon as it changes.
class ConservationJournal : public QWidget {
    Q_OBJECT
public:
    // `lanceur` is the window's, which outlives this.
    ConservationJournal(Dialogs& dialogs, game::ModeleClasse& classe, const LanceurDisque& lanceur,
                        QWidget* parent = nullptr);
    QComboBox* choix() const { return choix_; }

private:
    void choisi(int index);

    Dialogs& dialogs_;
    game::ModeleClasse& classe_;
    const LanceurDisque& lanceur_;
    QComboBox* choix_;
    int mois_;
};

// The archives' list: the pupil's name, and after it, in grey, the day she
// was archived (the item's `roleDateArchive` data, a text).
class DelegueArchive : public QStyledItemDelegate {
public:
    static constexpr int roleDateArchive = Qt::UserRole + 1;
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
