#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "view_options.h"

namespace Kerfmate {

// A view options file that cannot be used; the text names the file or field.
class ViewOptionsFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How maps are drawn: the two settings records and the colour mode.
struct MapLook {
    Vardel::ViewOptions view;
    Vardel::ColorOptions colors;
    int32_t color_mode = 0;  // 0 colour, 1 monochrome
};

// Reads a view options JSON text over `look`: every field present replaces
// the one in `look`, missing fields keep their values, unknown fields are
// refused. The object may hold "view_options" (the ViewOptions field names,
// with "advice_panel" inside), "color_options" (the ColorOptions field names)
// and "color_mode". Flags are true/false or 0/1, choices their list index,
// colours "#RRGGBB" or a 0x00BBGGRR number. Throws ViewOptionsFileError.
void ParseMapLook(std::string_view text, MapLook& look);
// The same from a file. Throws ViewOptionsFileError.
void ReadMapLook(const std::string& path, MapLook& look);

}  // namespace Kerfmate
