#pragma once

#include "workspace.h"

namespace Kerfmate {

// The order's way to production: reserving the material its maps use,
// handing it over with those maps, and showing the maps of an order in
// production again when it is opened.
class ProductionFlow {
public:
    explicit ProductionFlow(Workspace& ws) : ws_(ws) {}

    // "В производство": the maps of the last run go to production with the
    // open order; the order is then shown again as production keeps it.
    void HandOverClick();
    // "Зарезервировать материал" / "Удалить резерв" for the open order.
    void ReserveClick();
    void RemoveReserveClick();
    // An order in production was opened: its locked jobs are rebuilt from
    // what production keeps and the maps page shows them.
    void RebuildProductionJobs(int order_id);
    // The maps page's order commands follow the open order's state.
    void UpdateOrderCommands();

private:
    Workspace& ws_;
};

}  // namespace Kerfmate
