#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "material_data.h"

namespace Kerfmate {

// A field of a material typed in the materials base.
enum class MaterialField {
    kLength,
    kWidth,
    kKerf,
    kMinStore,
    kMaxStore,
    kTopTrim,
    kLeftTrim,
    kRightTrim,
    kBottomTrim,
};

// What is wrong, and the fields at fault (both trims of a side that leave
// nothing of it, for example).
struct FieldProblem {
    std::vector<MaterialField> fields;
    QString text;

    bool Names(MaterialField field) const;
};

// The materials of the materials base: each as stored and as shown. What is
// typed into the sheet fields (size, kerf, stock limits, trims, texture)
// waits here, apart from the stored values, until the window stores it;
// commands that write at once (adding, renaming and deleting materials,
// warehouse documents) read the stored list again, and the waiting fields
// stay as they were. Plain data: the window does the reading and storing.
class MaterialEdits {
public:
    explicit MaterialEdits(const std::vector<Vardel::SMaterialData>& stored);

    // The stored list read again: materials gone are dropped with their
    // waiting fields, new ones come in as stored; names, groups, units and
    // stock are the stored ones, the waiting fields are kept.
    void Reload(const std::vector<Vardel::SMaterialData>& stored);

    // The material as shown; nullptr when the list has none with that key.
    const Vardel::SMaterialData* Shown(int32_t id) const;

    // A field as typed. A whole number is taken, the size, kerf and stock
    // limits without a sign; other text is kept as typed and is a problem
    // until it is corrected.
    void Type(int32_t id, MaterialField field, const QString& text);
    void SetTexture(int32_t id, bool texture);
    // The text a field shows: the number taken, or what was typed when it is
    // not a number.
    QString FieldText(int32_t id, MaterialField field) const;

    // What is wrong with the material as shown, in the order of the fields.
    std::vector<FieldProblem> Problems(int32_t id) const;
    // What would be wrong with one field if `text` were typed into it, and
    // what that would make wrong elsewhere.
    QString ProblemIfTyped(int32_t id, MaterialField field, const QString& text) const;

    // The materials with waiting fields, in the order of the list.
    std::vector<int32_t> Waiting() const;
    // The waiting materials as they are to be stored; one with a text that
    // is not a number is not among them.
    std::vector<Vardel::SMaterialData> ToStore() const;
    // What ToStore() gave has been stored: the waiting fields are stored
    // values now.
    void MarkStored();

    // The materials whose stored sheet (size, texture, trims, kerf) differs
    // from the one at the opening, and those added since; in list order.
    std::vector<int32_t> StoredChanges() const;

private:
    struct Entry {
        Vardel::SMaterialData stored;
        Vardel::SMaterialData shown;
        double free_sheets = 0;
        // Texts typed that are not whole numbers, by field.
        std::map<MaterialField, QString> unreadable;
    };

    Entry* Find(int32_t id);
    const Entry* Find(int32_t id) const;
    static Entry MakeEntry(const Vardel::SMaterialData& stored);
    static bool Waits(const Entry& entry);
    static std::vector<FieldProblem> EntryProblems(const Entry& entry);
    static void ApplyTyped(Entry& entry, MaterialField field, const QString& text);

    std::vector<Entry> entries_;
    std::vector<Vardel::SMaterialData> opening_;
};

}  // namespace Kerfmate
