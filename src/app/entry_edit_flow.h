#pragma once

#include "workspace.h"

namespace Kerfmate {

// "Редактировать" on an entry of the cutting list: a single detail in its
// dialog; a catalog good (its copy) or another order on the order page,
// until its "OK" dialog closes and the cutting list comes back.
class EntryEditFlow {
public:
    EntryEditFlow(Workspace& ws, Navigator& nav) : ws_(ws), nav_(nav) {}

    void EditEntry(int index);
    // The order page's "Заказ изменен." dialog closed: an entry edit ends.
    void ChangesDialogClosed();

private:
    Workspace& ws_;
    Navigator& nav_;
};

}  // namespace Kerfmate
