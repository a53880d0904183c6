// The main window's part of correcting maps by hand: the map designer and
// the remainders table, opened from the maps page on the current map.

#include <QComboBox>
#include <QWidget>

#include "guarded_call.h"
#include "main_form.h"
#include "map_designer_form.h"
#include "maps_page.h"
#include "remainders_adjuster_form.h"
#include "user_dialogs.h"

namespace Kerfmate {

TMapDesignerForm* TMainForm::MapDesigner() {
    if (designer_ == nullptr) {
        designer_ = new TMapDesignerForm(dialogs_, this);
    }
    return designer_;
}

void TMainForm::EditMapsClick() {
    Vardel::TKZCutter* job = maps_page_->CurrentJob();
    if (job == nullptr) {
        return;
    }
    const int map = maps_page_->CurrentMap();
    if (!RunGuarded(dialogs_, this, [&] { job->OpenDesigner(map, *MapDesigner()); })) {
        return;
    }
    // The maps may have changed in number and count: the page starts over
    // with this material.
    maps_page_->SelectMaterial(maps_page_->MaterialSelector()->currentIndex());
}

void TMainForm::RemaindersClick() {
    Vardel::TKZCutter* job = maps_page_->CurrentJob();
    const int map = maps_page_->CurrentMap();
    if (job == nullptr || map < 0 || map >= job->MapCount()) {
        return;
    }
    TRemaindersAdjusterForm form(job->maps[static_cast<size_t>(map)].free_areas, this);
    dialogs_.RunModal(&form);
    maps_page_->Surface()->update();
}

}  // namespace Kerfmate
