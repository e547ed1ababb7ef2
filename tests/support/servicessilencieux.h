// Services that show nothing, play nothing and never end the program, with
// the real clock and random draws: the window runs as in the game, unattended.
#pragma once

#include "app/qtservices.h"
#include "tests/support/sansdialogue.h"

struct ServicesSilencieux {
    SansDialogue dialogues;
    SystemClock horloge;
    MersenneRandom hasard;
    SilentSounds sons;
    SansFin fin;
    LazyClassSummary bilan;
    game::OuvrierDisque disque;
    Services services() { return avec(dialogues, sons); }
    // The same with other dialogs and sounds.
    Services avec(Dialogs& d, SoundHook& s) {
        return Services{d, horloge, hasard, s, fin, bilan, disque};
    }
};
