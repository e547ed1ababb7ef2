// A message box that shows nothing, an error box that goes on, and a program
// that never ends: for a window run unattended.
#pragma once

#include "services/services.h"

class SansDialogue : public Dialogs {
public:
    void message(QWidget*, const QString&) override {}
    ErrorChoice errorBox(QWidget*, const QString&) override { return ErrorChoice::Ignore; }
};

class SansFin : public Lifecycle {
public:
    void quit() override {}
    void kill() override {}
    void restart(const QStringList&) override {}
};
