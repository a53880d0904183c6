#include "order_date.h"

#include <chrono>
#include <ctime>

namespace Vardel {

namespace {

constexpr std::chrono::sys_days kDayZero = std::chrono::year{1899} / 12 / 30;

}  // namespace

double DaysFromCivil(int year, unsigned month, unsigned day) {
    const std::chrono::sys_days date =
        std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day};
    return static_cast<double>((date - kDayZero).count());
}

double DaysNow() {
    const std::time_t now = std::time(nullptr);
    // The program runs on one thread, so the shared buffer of localtime is safe.
    const std::tm local = *std::localtime(&now);
    const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
    return DaysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                         static_cast<unsigned>(local.tm_mday)) +
           seconds / 86400.0;
}

}  // namespace Vardel
