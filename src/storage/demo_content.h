#pragma once

#include <QSqlDatabase>

namespace Kerfmate {

// Marks of the demonstration content, so a shop can tell it apart from its
// own data and delete it: the material group and the sample order carry
// these names, every demonstration material ends with kDemoMaterialSuffix.
inline constexpr const char* kDemoGroupName = "Демонстрационные материалы";
inline constexpr const char* kDemoMaterialSuffix = " (демо)";
inline constexpr const char* kDemoOrderName = "Кухня (демонстрационный заказ)";

// Fills a new main database with a small example: one material group with
// a chipboard, a fibreboard and a textured laminated board, all in stock, and
// one read-only sample order of a kitchen with three goods, enough for a
// first cutting run right after installation.
void InsertDemoContent(const QSqlDatabase& db);

}  // namespace Kerfmate
