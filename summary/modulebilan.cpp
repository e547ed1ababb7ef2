// The class summary's module: Qt Charts and Qt PrintSupport are loaded with
// it, the first time the summary is opened or written.
#include "services/moduleinterfaces.h"
#include "summary/bilanclasse.h"

class ModuleBilan : public QObject, public summary::BilanClasse {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TARVELO_CLASS_SUMMARY_IID)
    Q_INTERFACES(ClassSummary)
};

#include "modulebilan.moc"
