// How an answer is read: digits only, leading zeros allowed; anything else
// says no number, and the game takes it as a wrong answer.
#include "exercises/reponse.h"

#include <gtest/gtest.h>

#include <optional>

using namespace exercises;

namespace {

struct CasReponse {
    const char* nom;
    const char16_t* texte;
    std::optional<int> lu;
};

const CasReponse casReponses[] = {
    {"oneDigit", u"7", 7},
    {"threeDigits", u"345", 345},
    {"zero", u"0", 0},
    {"leadingZeros", u"007", 7},
    {"onlyZeros", u"000", 0},
    {"nineDigits", u"999999999", 999999999},
    {"nineDigitsWithLeadingZeros", u"000000042", 42},
    // Ten characters may no longer fit a whole number: never read, whatever they are.
    {"tenDigits", u"1234567890", std::nullopt},
    {"tenZeros", u"0000000000", std::nullopt},
    {"empty", u"", std::nullopt},
    {"decimalPoint", u"4.2", std::nullopt},
    {"trailingPoint", u"42.", std::nullopt},
    {"decimalComma", u"4,2", std::nullopt},
    {"plusSign", u"+42", std::nullopt},
    {"minusSign", u"-42", std::nullopt},
    {"leadingSpace", u" 42", std::nullopt},
    {"trailingSpace", u"42 ", std::nullopt},
    {"letterAmongDigits", u"4a2", std::nullopt},
    {"hexadecimal", u"0x1F", std::nullopt},
    {"exponent", u"1e3", std::nullopt},
    {"arabicIndicDigits", u"\u0664\u0662", std::nullopt},
    {"fullwidthDigits", u"\uFF14\uFF12", std::nullopt},
    {"superscriptTwo", u"\u00B2", std::nullopt},
};

class LireReponse : public ::testing::TestWithParam<CasReponse> {};

TEST_P(LireReponse, ReadsDigitsOnly) {
    const CasReponse& c = GetParam();
    EXPECT_EQ(lireReponse(QString::fromUtf16(c.texte)), c.lu);
}

INSTANTIATE_TEST_SUITE_P(Answers, LireReponse, ::testing::ValuesIn(casReponses),
                         [](const auto& info) { return std::string(info.param.nom); });

} // namespace
