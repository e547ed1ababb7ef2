/*
 * Gives pupils their pictures from one fixed table, whose order settles every tie. A key is looked
 * up by imageEleve, which imageLibre uses to count how often each entry is taken before choosing
 * one, and imagesLibres repeats that choice for several pupils. The span and pointers returned
 * refer to this static table, so they stay valid for the whole run.
 */
#include "players/imageseleves.h"

#include <array>

namespace players {

namespace {

constexpr std::array<ImageEleve, 30> catalogue{{
    {"chat", "chat"},
    {"chien", "chien"},
    {"lapin", "lapin"},
    {"poisson", "poisson"},
    {"oiseau", "oiseau"},
    {"tortue", "tortue"},
    {"escargot", "escargot"},
    {"papillon", "papillon"},
    {"etoile", "étoile"},
    {"soleil", "soleil"},
    {"lune", "lune"},
    {"fleur", "fleur"},
    {"arbre", "arbre"},
    {"pomme", "pomme"},
    {"fraise", "fraise"},
    {"ballon", "ballon"},
    {"bateau", "bateau"},
    {"voiture", "voiture"},
    {"fusee", "fusée"},
    {"maison", "maison"},
    {"parapluie", "parapluie"},
    {"cle", "clé"},
    {"coeur", "cœur"},
    {"nuage", "nuage"},
    {"champignon", "champignon"},
    {"glace", "glace"},
    {"crayon", "crayon"},
    {"livre", "livre"},
    {"cloche", "cloche"},
    {"train", "train"},
}};

} // namespace

std::span<const ImageEleve> imagesEleves() {
    return catalogue;
}

const ImageEleve* imageEleve(const QString& cle) {
    for (const ImageEleve& image : catalogue)
        if (cle == QLatin1String(image.cle))
            return &image;
    return nullptr;
}

QString imageLibre(const QStringList& prises) {
    std::array<int, catalogue.size()> fois{};
    // imageEleve points into this same catalogue, so the pointer difference is the entry's index.
    for (const QString& cle : prises)
        if (const ImageEleve* image = imageEleve(cle))
            ++fois[size_t(image - catalogue.data())];
    size_t choisie = 0;
    // Strictly fewer, so the earlier entry wins a tie: counts 2, 1, 0, 0 choose index 2.
    for (size_t i = 1; i < catalogue.size(); ++i)
        if (fois[i] < fois[choisie])
            choisie = i;
    return catalogue[choisie].cleTexte();
}

QStringList imagesLibres(QStringList prises, int nombre) {
    QStringList donnees;
    for (int i = 0; i < nombre; ++i) {
        donnees << imageLibre(prises);
        prises << donnees.last();
    }
    return donnees;
}

} // namespace players
