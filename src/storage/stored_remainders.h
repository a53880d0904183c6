#pragma once

#include <QSqlDatabase>
#include <cstdint>
#include <optional>
#include <string>

// Stored remainders (rows of planes marked as remainders) found by what
// their labels carry: the key their barcode names, or material and size.

namespace Kerfmate {

struct StoredRemainder {
    int32_t plane_key = 0;
    std::string material;
    int32_t width = 0;
    int32_t height = 0;
    double cnt = 0;
};

// The stored remainder with the key; none when no remainder has it (whole
// sheets and keys of other rows included).
std::optional<StoredRemainder> FindRemainder(const QSqlDatabase& db, int32_t plane_key);

// The key of the first stored remainder of the material of that size, lying
// either way; none when none is stored.
std::optional<int32_t> FindRemainderKey(const QSqlDatabase& db, const std::string& material,
                                        int32_t width, int32_t height);

}  // namespace Kerfmate
