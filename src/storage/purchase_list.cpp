/*
 * Decides from each material's stored stock and its limits whether to buy it and how much, reading
 * the materials through GetAllMaterials.
 */
#include "purchase_list.h"

#include <cmath>

namespace Kerfmate {

bool NeedsBuying(const Vardel::SMaterialData& material) {
    // A min_store of 5 against a cnt of 4.5 asks for buying.
    if (material.min_store > 0) {
        return material.cnt < static_cast<float>(material.min_store);
    }
    return material.min_store == 0 && material.cnt < 0;
}

std::vector<Vardel::SMaterialData> MaterialsToBuy(const QSqlDatabase& db) {
    std::vector<Vardel::SMaterialData> wanted;
    for (Vardel::SMaterialData& material : GetAllMaterials(db)) {
        if (NeedsBuying(material)) {
            wanted.push_back(std::move(material));
        }
    }
    return wanted;
}

double QuantityToBuy(const Vardel::SMaterialData& material) {
    // A difference of 2.125 gives 212.5 hundredths, which round to 212, so 2.12 is bought.
    const double quantity =
        Vardel::SheetsToUnits(material, material.max_store) - material.available_in_units;
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    return std::nearbyint(quantity * 100.0) / 100.0;
}

}  // namespace Kerfmate
