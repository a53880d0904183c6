#pragma once

namespace Vardel {

// Dates of the order records are a double counting days since 30 December
// 1899: the whole part is the day, the fraction the time of day. It is the
// form the order files and the reports read, keeps the records plain numbers,
// and 0 stands for "no date". The storage layer turns it into ISO 8601 text.

// The day of the given calendar date at midnight.
double DaysFromCivil(int year, unsigned month, unsigned day);

// The present local date and time.
double DaysNow();

}  // namespace Vardel
