// The main window shown offscreen in a fresh working directory, with services
// that show nothing and never end the program, for the benchmarks.
#pragma once

#include "tests/support/dossiertravail.h"
#include "tests/support/servicessilencieux.h"
#include "window/resourcetable.h"
#include "window/tform1.h"

#include <memory>

struct Banc {
    Banc();

    DossierTravail dossier;
    ResourceTable ressources = ResourceTable::catalogue();
    ServicesSilencieux services;
    std::unique_ptr<TForm1> form;
};

// The window of the running benchmark program, made by the shared main()
// (support/banc_main.cpp) before the benchmarks run.
extern Banc* banc;
