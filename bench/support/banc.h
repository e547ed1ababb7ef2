// The main window shown offscreen in a fresh working directory, with services
// that show nothing and never end the program, for the benchmarks.
#pragma once

#include "app/qtservices.h"
#include "app/resourcetable.h"
#include "app/tform1.h"

#include <QTemporaryDir>
#include <memory>

class SansDialogue : public Dialogs {
public:
    void message(QWidget*, const QString&) override {}
    ErrorChoice errorBox(QWidget*, const QString&) override { return ErrorChoice::Ignore; }
};

class SansFin : public Lifecycle {
public:
    void quit() override {}
    void kill() override {}
};

struct Banc {
    Banc();

    QTemporaryDir dossier;
    ResourceTable ressources = ResourceTable::catalogue();
    SansDialogue dialogues;
    SystemClock horloge;
    MersenneRandom hasard;
    SilentSounds sons;
    SansFin fin;
    std::unique_ptr<TForm1> form;
};

// The window of the running benchmark program, made by the shared main()
// (support/banc_main.cpp) before the benchmarks run.
extern Banc* banc;
