// The rows of a table of cases are known by their names: a row type with a
// `nom` member prints as that name in gtest's messages, and `nomDuCas` names
// each instantiated test after its row.
#pragma once

#include <ostream>
#include <string>

namespace cas {

template <class Cas>
concept Nomme = requires(const Cas& c) {
    c.nom;
};

inline constexpr auto nomDuCas = [](const auto& info) { return std::string(info.param.nom); };

} // namespace cas

template <cas::Nomme Cas> void PrintTo(const Cas& c, std::ostream* os) {
    *os << c.nom;
}
