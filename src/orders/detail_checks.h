#pragma once

#include <QString>
#include <cstdint>

#include "material_data.h"

namespace Kerfmate {

// The numeric cells of the order page and what they accept: lengths and
// widths of details from Vardel::kMinSideMm to Vardel::kMaxSideMm millimetres,
// counts of details and of goods from 1 to Vardel::kMaxPieceCount, the sizes
// and counts a cutting job takes.
enum class NumberCell { kLength, kWidth, kCount };

struct NumberReading {
    enum Status {
        kEmpty,       // blanks only
        kValid,       // a whole number within the cell's limits
        kNotNumber,   // something besides digits: letters, a sign, a decimal comma
        kOutOfRange,  // digits only, but below or above the limits
    };
    Status status = kEmpty;
    int32_t value = 0;  // the number, when valid
};

// Reads a numeric cell's text; blanks around the digits are allowed.
NumberReading ReadNumberCell(NumberCell cell, const QString& text);

// The value of a valid cell, 0 for any other text.
int32_t ValidNumber(NumberCell cell, const QString& text);

// Why a text cannot stay in the cell, shown in the cell's tooltip; empty when
// the cell holds a valid value or nothing at all.
QString NumberCellProblem(NumberCell cell, const QString& text);

// Whether the text starts (after blanks and a sign) with a number other than
// 0, however large: such a text was meant as a number, and the order check
// says what is wrong with it instead of asking for one.
bool StartsWithNumber(const QString& text);

// The order check's text for a numeric cell of a detail that holds a number
// outside the limits or not a whole one; `place` is "№i в изделии №k".
QString DetailNumberRefusal(NumberCell cell, const QString& place);

// The part of a material's sheet that details can use: the sheet less its
// edge trims, trimmed as the cutting run trims it.
struct UsableSheet {
    QString material;
    int32_t width = 0;
    int32_t height = 0;
};

UsableSheet UsableSheetOf(const Vardel::SMaterialData& material);

// Whether a detail of that length and width fits the sheet, turned by 90
// degrees when it may be.
bool DetailFitsSheet(int32_t length, int32_t width, bool rotatable, const UsableSheet& sheet);

// The tooltip of a detail that can never be cut from its material's sheet.
QString OversizeProblem(const UsableSheet& sheet);

}  // namespace Kerfmate
