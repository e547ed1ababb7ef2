// What each module loaded at first use offers the program (app/modules.h
// loads them): the interfaces its root object implements, known by their ids.
#pragma once

#include "services/services.h"

#include <QObject>
#include <memory>

// What the sounds' module gives: the sounds played through Qt Multimedia.
class SoundModule {
public:
    virtual ~SoundModule() = default;
    virtual std::unique_ptr<SoundHook> createSounds() = 0;
};

#define TARVELO_SOUND_MODULE_IID "fr.tarvelo.SoundModule/1.0"
// 2.0: open() takes the way to the class settings, and classeModifiee().
// 3.0: the way to the class settings takes the window over which it opens and the
// pupil; pupilSheet() and printDocument().
#define TARVELO_CLASS_SUMMARY_IID "fr.tarvelo.ClassSummary/3.0"
Q_DECLARE_INTERFACE(SoundModule, TARVELO_SOUND_MODULE_IID)
Q_DECLARE_INTERFACE(ClassSummary, TARVELO_CLASS_SUMMARY_IID)
