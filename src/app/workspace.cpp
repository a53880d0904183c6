/*
 * Reaches the main database through the data module, and drops the last run's jobs together with
 * the maps page's display of them.
 */
#include "workspace.h"

#include "main_dm.h"
#include "maps_page.h"

namespace Kerfmate {

QSqlDatabase Workspace::Main() const {
    return dm->Main();
}

void Workspace::DiscardJobs() {
    jobs.clear();
    maps_page->ShowNoRun();
}

}  // namespace Kerfmate
