// A save survives a power cut only if the folder holding the renamed record is
// flushed too. This program puts its own fsync() in front of the C library's
// and notes what each call flushed, from any thread; and its own opendir(),
// to count how often one folder is listed.
#include "players/fiche.h"
#include "players/gestion.h"
#include "players/stockage.h"
#include "tests/support/repertoire_temporaire.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <dlfcn.h>
#include <functional>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct Synchro {
    std::string chemin;
    bool dossier;
};
std::mutex notes;
std::vector<Synchro> synchros;
std::string dossierCompte; // the folder whose listings are counted
int listings = 0;

} // namespace

extern "C" DIR* opendir(const char* nom) {
    using Opendir = DIR* (*)(const char*);
    static const Opendir reel = reinterpret_cast<Opendir>(::dlsym(RTLD_NEXT, "opendir"));
    char chemin[PATH_MAX] = {};
    if (::realpath(nom, chemin)) {
        const std::lock_guard<std::mutex> garde(notes);
        if (dossierCompte == chemin)
            ++listings;
    }
    return reel(nom);
}

extern "C" int fsync(int fd) {
    using Fsync = int (*)(int);
    static const Fsync reel = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    struct stat st {};
    char chemin[4096] = {};
    const std::string lien = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(lien.c_str(), chemin, sizeof chemin - 1);
    if (n > 0 && ::fstat(fd, &st) == 0) {
        const std::lock_guard<std::mutex> garde(notes);
        synchros.push_back({std::string(chemin, static_cast<size_t>(n)), S_ISDIR(st.st_mode)});
    }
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

// Guards against an import that listed the students folder again for each
// name, twice (to compare it, then to register it): a list of a few hundred
// names took minutes. Registered in groups, each record is still flushed,
// then its folder, and so is each parameters file (written in the work
// folder, then renamed into the parameters folder).
TEST_F(SynchroDuDossier, AnImportListsTheFolderOncePerGroupAndFlushesEveryFile) {
    QStringList noms;
    for (int i = 0; i < 100; ++i)
        noms << QStringLiteral("Élève %1").arg(i);
    dossierCompte = eleves_;
    listings = 0;
    const QList<EleveImporte> eleves = importerEleves(noms);
    dossierCompte.clear();
    ASSERT_EQ(eleves.size(), 100);
    for (const EleveImporte& e : eleves)
        EXPECT_EQ(e.issue, Issue::Inscrit) << e.saisie.toStdString() << e.raison.toStdString();
    EXPECT_GE(listings, 1) << "the listings are seen";
    EXPECT_LE(listings, 10) << "a listing for a group of names, not two for each";

    const auto canonique = [](const QString& dossier) {
        return QFileInfo(dossier).canonicalFilePath().toStdString();
    };
    const std::string travail = canonique(dossierTravail()), param = canonique(dossierParam);
    const auto dernier = [](const std::function<bool(const Synchro&)>& est) {
        long rang = -1;
        for (size_t i = 0; i < synchros.size(); ++i)
            if (est(synchros[i]))
                rang = long(i);
        return rang;
    };
    for (const QString& nom : noms) {
        const std::string fiche = eleves_ + "/" + nom.toStdString();
        EXPECT_GE(dernier([&](const Synchro& s) { return !s.dossier && s.chemin == fiche; }), 0)
            << fiche;
    }
    // The files right in `dossier`.
    const auto sous = [](const std::string& dossier) {
        return [dossier](const Synchro& s) {
            return !s.dossier && s.chemin.rfind(dossier + "/", 0) == 0 &&
                   s.chemin.find('/', dossier.size() + 1) == std::string::npos;
        };
    };
    const auto leDossier = [](const std::string& dossier) {
        return [dossier](const Synchro& s) { return s.dossier && s.chemin == dossier; };
    };
    long parametres = 0;
    for (const Synchro& s : synchros)
        parametres += sous(travail)(s);
    EXPECT_GE(parametres, 100);
    EXPECT_GT(dernier(leDossier(eleves_)), dernier(sous(eleves_)));
    EXPECT_GT(dernier(leDossier(param)), dernier(sous(travail)));
}
