// A report of many lines (what a class list registered, what an archive did)
// in a box a teacher reads on any screen: the text scrolls inside it, and the
// box never grows past the screen it opens on.
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class BoiteRapport : public QDialog {
    Q_OBJECT
public:
    BoiteRapport(const QString& titre, const QString& texte, QWidget* parent = nullptr);

    QPlainTextEdit* texte() const { return texte_; }
    QPushButton* boutonOk() const { return ok_; }

private:
    QPlainTextEdit* texte_;
    QPushButton* ok_;
};
