#pragma once

#include <string>

namespace Vardel {

// A sum of money in Russian words, lower case, with the ruble's ending for
// the number ("одна тысяча двести тридцать четыре рубля") and, when asked,
// the kopecks in figures ("56 копеек"). A sum from 10^12 up, or not above
// 0.009, gives an empty text. The sum is first rounded to kopecks; a
// positive sum below one kopeck counts as nothing ("ноль рублей 00 копеек").
std::string Num2Str(double amount, bool with_kopecks = true);

}  // namespace Vardel
