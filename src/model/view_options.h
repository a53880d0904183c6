#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "font_style.h"

namespace Vardel {

// The advice hint panel: where it appears and its font.
struct AdvicePanelOptions {
    int32_t placement = 0;            // 0 "Вверху", 1 "Внизу"
    std::string font_name = "Arial";  // at most 99 bytes are stored
    int32_t font_size = 12;           // points
    int32_t font_color = 0;
    uint8_t font_style = 0;  // FontStyleBits
    // The stored record also has room for a cached font object; the window
    // layer keeps its font elsewhere, and the room is written as zeros.
    bool operator==(const AdvicePanelOptions&) const = default;
};

// How maps are drawn. Stored as a 156-byte little-endian blob.
struct ViewOptions {
    int32_t show_sizes = 1;          // "Указывать размеры"
    int32_t show_names = 0;          // "Указывать название изделия"
    int32_t show_detail_number = 1;  // stored only
    int32_t coloring = 0;  // 0 none, 1 outline ("Контур детали"), 2 fill ("Заливка цветом")
    int32_t hatch_remainders = 0;     // "Заштриховывать остатки"
    int32_t show_remainder_word = 0;  // write "Остаток" on remainders
    int32_t info_mode = 0;            // 0 full labels on one detail of a kind, 1 on every detail
    int32_t color_by_order = 0;       // 1: all details of an order in one colour
    int32_t report_edge_trims = 0;    // put the edge trims into the map report
    AdvicePanelOptions advice_panel;

    static constexpr std::size_t kBlobSize = 156;
    static constexpr std::size_t kFontNameBytes = 100;
    using Blob = std::array<uint8_t, kBlobSize>;

    Blob ToBlob() const;
    // Reads the first 156 bytes; throws std::invalid_argument when fewer are given.
    static ViewOptions FromBlob(const uint8_t* data, std::size_t size);
    bool operator==(const ViewOptions&) const = default;
};

// Colours of map drawing, 0x00BBGGRR. Stored as a 20-byte little-endian blob.
struct ColorOptions {
    int32_t font_color = 0x000000;       // "Цвет шрифта"
    int32_t free_background = 0xFFFFFF;  // "Задний фон свободных областей"
    int32_t free_hatch = 0x008000;  // "Цвет закраски свободных областей"
    int32_t cut_color = 0xFF0000;      // "Цвет реза"
    int32_t deleted_color = 0x008080;  // "Удаленные области"

    static constexpr std::size_t kBlobSize = 20;
    using Blob = std::array<uint8_t, kBlobSize>;

    Blob ToBlob() const;
    // Reads the first 20 bytes; throws std::invalid_argument when fewer are given.
    static ColorOptions FromBlob(const uint8_t* data, std::size_t size);
    bool operator==(const ColorOptions&) const = default;
};

}  // namespace Vardel
