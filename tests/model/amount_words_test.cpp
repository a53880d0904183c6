#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "amount_words.h"

namespace Vardel {
namespace {

TEST(AmountWords, EveryRowOfTheTable) {
    const struct {
        double amount;
        const char* text;
    } cases[] = {
        {1234.56, "одна тысяча двести тридцать четыре рубля 56 копеек"},
        {0.5, "ноль рублей 50 копеек"},
        {21000, "двадцать одна тысяча рублей 00 копеек"},
        {2000000, "два миллиона рублей 00 копеек"},
        {11, "одиннадцать рублей 00 копеек"},
        {111, "сто одиннадцать рублей 00 копеек"},
        {101.01, "сто один рубль 01 копейка"},
        {0.01, "ноль рублей 01 копейка"},
        // A document of nothing still says so in words.
        {0, "ноль рублей 00 копеек"},
        {0.0095, "ноль рублей 00 копеек"},
        {0.009, "ноль рублей 00 копеек"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Num2Str(c.amount), c.text) << c.amount;
    }
}

TEST(AmountWords, GroupsPluralsAndLimits) {
    const struct {
        double amount;
        const char* text;
    } cases[] = {
        // Every group with its endings; thousands take the feminine "две".
        {1002003004.05, "один миллиард два миллиона три тысячи четыре рубля 05 копеек"},
        {2002, "две тысячи два рубля 00 копеек"},
        {5012.12, "пять тысяч двенадцать рублей 12 копеек"},
        // 11 to 20 always take the third form, also in kopecks.
        {20.2, "двадцать рублей 20 копеек"},
        {0.14, "ноль рублей 14 копеек"},
        {0.22, "ноль рублей 22 копейки"},
        // Sums of the income documents, rounded to kopecks first.
        {199.999, "двести рублей 00 копеек"},
        {999999999999.99,
         "девятьсот девяносто девять миллиардов девятьсот девяносто девять миллионов девятьсот "
         "девяносто девять тысяч девятьсот девяносто девять рублей 99 копеек"},
        {1e12, ""},
        {-5, ""},
        {-0.004, ""},
        {std::nan(""), ""},
        {std::numeric_limits<double>::infinity(), ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Num2Str(c.amount), c.text) << c.amount;
    }
    EXPECT_EQ(Num2Str(101.01, false), "сто один рубль");
    EXPECT_EQ(Num2Str(0, false), "ноль рублей");
}

}  // namespace
}  // namespace Vardel
