// Soft glowing halos drawn around rods of the abacus, to show a pupil which
// rods hold a wrong digit. The widget lies over the abacus frame, under the
// beads, and lets every click through.
#pragma once

#include <QWidget>
#include <vector>

class MarquesTiges : public QWidget {
    Q_OBJECT
public:
    explicit MarquesTiges(QWidget* parent = nullptr);

    // Halos around the rods centred at these x positions (in the widget); none when empty.
    void marquer(std::vector<int> centres);
    const std::vector<int>& centres() const { return centres_; }

    // The halo's colours, also used by the tests that look for it.
    static QColor couleurHalo();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<int> centres_;
};
