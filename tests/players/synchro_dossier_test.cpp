// A save survives a power cut only if the folder holding the renamed record is
// flushed too. This program puts its own fsync() in front of the C library's
// and notes what each call flushed.
#include "players/fiche.h"
#include "players/stockage.h"
#include "tests/support/repertoire_temporaire.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct Synchro {
    std::string chemin;
    bool dossier;
};
std::vector<Synchro> synchros;

} // namespace

extern "C" int fsync(int fd) {
    using Fsync = int (*)(int);
    static const Fsync reel = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    struct stat st {};
    char chemin[4096] = {};
    const std::string lien = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(lien.c_str(), chemin, sizeof chemin - 1);
    if (n > 0 && ::fstat(fd, &st) == 0)
        synchros.push_back({std::string(chemin, static_cast<size_t>(n)), S_ISDIR(st.st_mode)});
    return reel(fd);
}

using namespace players;

class SynchroDuDossier : public RepertoireTemporaire {
protected:
    void SetUp() override {
        RepertoireTemporaire::SetUp();
        creerDossiers();
        eleves_ = QFileInfo(dossierEleves).canonicalFilePath().toStdString();
        synchros.clear();
    }
    // The last flush is the students folder's, after the file's own.
    void verifier() {
        ASSERT_GE(synchros.size(), 2u);
        EXPECT_TRUE(synchros.back().dossier);
        EXPECT_EQ(synchros.back().chemin, eleves_);
        EXPECT_FALSE(synchros[synchros.size() - 2].dossier);
    }
    std::string eleves_;
};

TEST_F(SynchroDuDossier, ASaveFlushesTheFolderAfterTheRename) {
    ajouterResultat(Ecriture{QStringLiteral("Zoé"), QStringLiteral("x"), 3, 3, false, false});
    verifier();
}

TEST_F(SynchroDuDossier, ARegistrationFlushesTheFolderAfterTheRecord) {
    ASSERT_TRUE(creerFiche(QStringLiteral("Zoé"), contenuInscription(QStringLiteral("1"))));
    verifier();
}
