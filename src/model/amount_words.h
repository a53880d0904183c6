#pragma once

#include <string>

namespace Vardel {

// A sum of money in Russian words, lower case, with the ruble's ending for
// the number ("одна тысяча двести тридцать четыре рубля") and, when asked,
// the kopecks in figures ("56 копеек"). A sum from 10^12 up, a negative one
// or one that is not a number gives an empty text. The sum is first rounded
// to kopecks; nothing, or a sum below one kopeck, is "ноль рублей 00 копеек".
std::string Num2Str(double amount, bool with_kopecks = true);

}  // namespace Vardel
