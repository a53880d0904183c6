/*
 * Spells a ruble sum in Russian words. The sum is rounded to kopecks, then split into billions,
 * millions, thousands and rubles. Each group's count of up to three digits is spelled from the
 * tables and followed by the group's name in the plural form that count takes. The kopecks follow
 * in two figures.
 */
#include "amount_words.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace Vardel {

namespace {

const char* const kHundreds[] = {"",         "сто ",      "двести ",  "триста ",    "четыреста ",
                                 "пятьсот ", "шестьсот ", "семьсот ", "восемьсот ", "девятьсот "};
const char* const kTens[] = {
    "",           "десять ",     "двадцать ",  "тридцать ",    "сорок ",
    "пятьдесят ", "шестьдесят ", "семьдесят ", "восемьдесят ", "девяносто "};
const char* const kTeens[] = {"",
                              "одиннадцать ",
                              "двенадцать ",
                              "тринадцать ",
                              "четырнадцать ",
                              "пятнадцать ",
                              "шестнадцать ",
                              "семнадцать ",
                              "восемнадцать ",
                              "девятнадцать "};
const char* const kUnits[] = {"",      "один ",  "два ",  "три ",    "четыре ",
                              "пять ", "шесть ", "семь ", "восемь ", "девять "};
// The feminine forms, for thousands.
const char* const kThousandUnits[] = {"", "одна ", "две "};

// One group of digits: its count is how many divisors fit in the rest, endings are indexed by
// PluralForm, and feminine picks "одна"/"две" for thousands.
struct Group {
    double divisor;
    const char* name;
    const char* endings[3];
    bool feminine;
};

const Group kGroups[] = {
    {1e9, "миллиард", {" ", "а ", "ов "}, false},
    {1e6, "миллион", {" ", "а ", "ов "}, false},
    {1e3, "тысяч", {"а ", "и ", " "}, true},
    {1, "рубл", {"ь ", "я ", "ей "}, false},
};

// Which of the three forms a number takes: 1 ("рубль"), 2 ("рубля") or 3
// ("рублей"), as index 0, 1 or 2.
int PluralForm(int64_t n) {
    // Example: 21 ends in 1 outside 10..20, form 0; 112 has last two digits 12, form 2; 0 falls to
    // the default, form 2 ("рублей").
    const int64_t last_two = n % 100;
    if (last_two >= 10 && last_two <= 20) {
        return 2;
    }
    switch (n % 10) {
        case 1:
            return 0;
        case 2:
        case 3:
        case 4:
            return 1;
        default:
            return 2;
    }
}

void AppendHundreds(std::string& out, int64_t n, bool feminine) {
    out += kHundreds[n / 100];
    const int64_t r = n % 100;
    // 11..19 have words of their own; 10 goes on to kTens[1] with unit 0, giving "десять ".
    if (r >= 11 && r <= 19) {
        out += kTeens[r - 10];
        return;
    }
    out += kTens[r / 10];
    const int64_t unit = r % 10;
    out += feminine && unit <= 2 ? kThousandUnits[unit] : kUnits[unit];
}

}  // namespace

std::string Num2Str(double amount, bool with_kopecks) {
    // The negated test also rejects NaN, for which every comparison is false.
    if (!(amount >= 0 && amount < 1e12)) {
        return {};  // negative, too large or not a number
    }
    // Rounds to the nearest kopeck, halves up: 12.346 gives floor(1234.6 + 0.5) = 1235, so 12.35;
    // anything under 0.01 becomes 0.
    double rest = amount < 0.01 ? 0.0 : 0.01 * std::floor(amount / 0.01 + 0.5);
    std::string out;
    for (const Group& group : kGroups) {
        const auto n = static_cast<int64_t>(rest / group.divisor);
        rest -= static_cast<double>(n) * group.divisor;
        const bool rubles = group.divisor == 1;
        // Empty groups above the rubles are skipped. The rubles group is always written, with
        // "ноль" only when nothing came before. So 1000 gives "одна тысяча рублей".
        if (n == 0 && !rubles) {
            continue;
        }
        if (n != 0) {
            AppendHundreds(out, n, group.feminine);
        } else if (out.empty()) {
            out += "ноль ";
        }
        out += group.name;
        out += group.endings[PluralForm(n)];
    }
    if (with_kopecks) {
        const double kopecks = rest * 100;
        char figures[32];
        // The figures and the ending both round rest * 100, since subtracting the groups in
        // doubles can leave a value just off a whole number.
        std::snprintf(figures, sizeof figures, "%02.0f", kopecks);
        static const char* const kEndings[] = {"йка", "йки", "ек"};
        out += figures;
        out += " копе";
        out += kEndings[PluralForm(static_cast<int64_t>(std::floor(kopecks + 0.5)))];
    } else if (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    return out;
}

}  // namespace Vardel
