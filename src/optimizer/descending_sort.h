#pragma once

#include <algorithm>
#include <iterator>
#include <list>

namespace Vardel {

// Every descending order of the optimizer is a stable merge sort run with the
// negated less-than (!less(a, b)). Because the negated relation holds for
// equal keys, such a sort puts the keys from largest to smallest and equal
// keys in the reverse of their order before the sort. The negated relation is
// not a strict weak order, so it may not be handed to std::stable_sort; these
// helpers give the same result by reversing first and then sorting stably
// from largest to smallest.
template <typename RandomIt, typename Less>
void NegatedStableSort(RandomIt first, RandomIt last, Less less) {
    std::reverse(first, last);
    std::stable_sort(first, last, [&less](const auto& a, const auto& b) { return less(b, a); });
}

// The same for a whole list.
template <typename T, typename Less>
void NegatedStableSort(std::list<T>& list, Less less) {
    list.reverse();
    list.sort([&less](const T& a, const T& b) { return less(b, a); });
}

// The same for the leading part [begin, last) of a list.
template <typename T, typename Less>
void NegatedStableSortFront(std::list<T>& list, typename std::list<T>::iterator last, Less less) {
    std::list<T> front;
    front.splice(front.end(), list, list.begin(), last);
    NegatedStableSort(front, less);
    list.splice(list.begin(), front);
}

}  // namespace Vardel
