#include "tests/support/fakes.h"

void FakeDialogs::message(QWidget*, const QString& text) {
    messages << text;
    if (whileOpen)
        whileOpen(text);
}

ErrorChoice FakeDialogs::errorBox(QWidget*, const QString& text) {
    errors << text;
    return errorAnswer;
}

int FakeRandom::bounded(int bound) {
    bounds.push_back(bound);
    if (!queued.empty()) {
        const int v = queued.front();
        queued.pop_front();
        return v;
    }
    return next++ % bound;
}
