// The sounds' module: Qt Multimedia and the sound server's libraries are
// loaded with it, at the first sound the game plays.
#include "app/modules.h"
#include "app/qtsounds.h"

class ModuleSons : public QObject, public SoundModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TARVELO_SOUND_MODULE_IID)
    Q_INTERFACES(SoundModule)
public:
    std::unique_ptr<SoundHook> createSounds() override { return std::make_unique<QtSounds>(); }
};

#include "modulesons.moc"
