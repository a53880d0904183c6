/*
 * Keeps two copies of each material, the stored record and the shown one, so typed sheet fields
 * can wait until the window saves them. Typing goes through ApplyTyped. It either writes a whole
 * number into the shown record and rescales the stock figure so the sheet count stays the same, or
 * keeps the raw text in the entry's unreadable map. EntryProblems turns those texts and the sheet
 * checks into messages ordered by field. ToStore and MarkStored move shown values into storage,
 * and StoredChanges compares them with the list taken at construction. Reload takes a fresh list
 * and carries waiting fields over by material id.
 */
#include "material_edits.h"

#include <algorithm>
#include <cstdlib>

#include "materials_store.h"
#include "russian_texts.h"
#include "sheet_check.h"

namespace Kerfmate {

namespace {

// Trims may keep their sign; every other field is made non-negative in ApplyTyped.
bool IsTrim(MaterialField field) {
    return field == MaterialField::kTopTrim || field == MaterialField::kLeftTrim ||
           field == MaterialField::kRightTrim || field == MaterialField::kBottomTrim;
}

// Maps a field to the record member it edits: Length is the record's width and Width its height.
// Bottom trim falls out of the switch, so every path returns a reference.
int32_t& Value(Vardel::SMaterialData& m, MaterialField field) {
    switch (field) {
        case MaterialField::kLength:
            return m.width;
        case MaterialField::kWidth:
            return m.height;
        case MaterialField::kKerf:
            return m.saw_width;
        case MaterialField::kMinStore:
            return m.min_store;
        case MaterialField::kMaxStore:
            return m.max_store;
        case MaterialField::kTopTrim:
            return m.cut_up;
        case MaterialField::kLeftTrim:
            return m.cut_left;
        case MaterialField::kRightTrim:
            return m.cut_right;
        case MaterialField::kBottomTrim:
            break;
    }
    return m.cut_down;
}

// Goes through the mutable overload only to read; the result is returned by value.
int32_t Value(const Vardel::SMaterialData& m, MaterialField field) {
    return Value(const_cast<Vardel::SMaterialData&>(m), field);
}

QString FieldName(MaterialField field) {
    switch (field) {
        case MaterialField::kLength:
            return QStringLiteral("Длина");
        case MaterialField::kWidth:
            return QStringLiteral("Ширина");
        case MaterialField::kKerf:
            return QStringLiteral("Пропил");
        case MaterialField::kMinStore:
            return QStringLiteral("Мин. запас");
        case MaterialField::kMaxStore:
            return QStringLiteral("Макс. запас");
        case MaterialField::kTopTrim:
            return QStringLiteral("Обрезка сверху");
        case MaterialField::kLeftTrim:
            return QStringLiteral("Обрезка слева");
        case MaterialField::kRightTrim:
            return QStringLiteral("Обрезка справа");
        case MaterialField::kBottomTrim:
            break;
    }
    return QStringLiteral("Обрезка снизу");
}

// Sheet check tags to this enum; any value not listed ends up as bottom trim.
MaterialField FieldOf(Vardel::SheetField field) {
    switch (field) {
        case Vardel::SheetField::length:
            return MaterialField::kLength;
        case Vardel::SheetField::width:
            return MaterialField::kWidth;
        case Vardel::SheetField::kerf:
            return MaterialField::kKerf;
        case Vardel::SheetField::trim_top:
            return MaterialField::kTopTrim;
        case Vardel::SheetField::trim_left:
            return MaterialField::kLeftTrim;
        case Vardel::SheetField::trim_right:
            return MaterialField::kRightTrim;
        case Vardel::SheetField::trim_bottom:
            break;
    }
    return MaterialField::kBottomTrim;
}

// A typed text as the reasons quote it: a long one is cut short.
QString Quoted(const QString& text) {
    // Example: a 30-character text becomes its first 23 characters plus an ellipsis, 24 in all,
    // inside guillemets. Surrounding blanks are dropped first.
    constexpr int kLongest = 24;
    const QString t = text.trimmed();
    return QStringLiteral("«%1»").arg(t.size() > kLongest ? t.left(kLongest - 1) + QChar(0x2026)
                                                          : t);
}

// Only the typed sheet fields and texture are compared. A record that differs only in name, group,
// unit or stock therefore does not count as waiting.
bool SameSheetFields(const Vardel::SMaterialData& a, const Vardel::SMaterialData& b) {
    return a.width == b.width && a.height == b.height && a.saw_width == b.saw_width &&
           a.has_texture == b.has_texture && a.cut_left == b.cut_left &&
           a.cut_right == b.cut_right && a.cut_up == b.cut_up && a.cut_down == b.cut_down &&
           a.min_store == b.min_store && a.max_store == b.max_store;
}

// The stored record with the typed fields of `shown`.
Vardel::SMaterialData WithSheetFields(Vardel::SMaterialData stored,
                                      const Vardel::SMaterialData& shown) {
    // Copies the same ten fields SameSheetFields compares; every other member keeps the value from
    // `stored`.
    stored.width = shown.width;
    stored.height = shown.height;
    stored.saw_width = shown.saw_width;
    stored.has_texture = shown.has_texture;
    stored.cut_left = shown.cut_left;
    stored.cut_right = shown.cut_right;
    stored.cut_up = shown.cut_up;
    stored.cut_down = shown.cut_down;
    stored.min_store = shown.min_store;
    stored.max_store = shown.max_store;
    return stored;
}

}  // namespace

// ProblemIfTyped uses this to keep every problem of the field being typed.
bool FieldProblem::Names(MaterialField field) const {
    return std::find(fields.begin(), fields.end(), field) != fields.end();
}

// opening_ is never replaced, not even by Reload, so StoredChanges always compares with the list
// as it was at construction.
MaterialEdits::MaterialEdits(const std::vector<Vardel::SMaterialData>& stored) : opening_(stored) {
    for (const Vardel::SMaterialData& m : stored) {
        entries_.push_back(MakeEntry(m));
    }
}

MaterialEdits::Entry MaterialEdits::MakeEntry(const Vardel::SMaterialData& stored) {
    Entry entry;
    entry.stored = stored;
    entry.shown = stored;
    // Stock converted into sheets once, from the stored size; later size edits rescale
    // available_in_units from this figure.
    entry.free_sheets = Vardel::UnitsToSheets(stored, stored.available_in_units);
    return entry;
}

// Builds a new vector instead of editing in place, so Find still sees the old entries while the
// new ones are made. Materials missing from `stored` simply drop out.
void MaterialEdits::Reload(const std::vector<Vardel::SMaterialData>& stored) {
    std::vector<Entry> entries;
    for (const Vardel::SMaterialData& m : stored) {
        Entry entry = MakeEntry(m);
        // Only entries that were waiting carry anything over; the rest take the stored record as
        // it is.
        if (const Entry* old = Find(m.material_id); old != nullptr && Waits(*old)) {
            // Names, units and stock come from the new record and the typed sheet fields from the
            // old shown one. The stock is then recomputed so it holds the new free sheet count at
            // the typed size.
            entry.shown = WithSheetFields(m, old->shown);
            entry.shown.available_in_units =
                static_cast<float>(Vardel::SheetsToUnits(entry.shown, entry.free_sheets));
            // The raw texts carry over too, so the fields still show what was typed.
            entry.unreadable = old->unreadable;
        }
        entries.push_back(std::move(entry));
    }
    entries_ = std::move(entries);
}

// Linear search by material id. The pointer points into entries_ and goes stale when Reload
// replaces the vector.
MaterialEdits::Entry* MaterialEdits::Find(int32_t id) {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [id](const Entry& e) { return e.stored.material_id == id; });
    return it == entries_.end() ? nullptr : &*it;
}

const MaterialEdits::Entry* MaterialEdits::Find(int32_t id) const {
    return const_cast<MaterialEdits*>(this)->Find(id);
}

const Vardel::SMaterialData* MaterialEdits::Shown(int32_t id) const {
    const Entry* entry = Find(id);
    return entry == nullptr ? nullptr : &entry->shown;
}

void MaterialEdits::ApplyTyped(Entry& entry, MaterialField field, const QString& text) {
    bool readable = IsWholeNumber(text);
    int64_t value = readable ? text.trimmed().toLongLong() : 0;
    // Example: "-15" typed as a length becomes 15, but in a trim it stays -15. A non-trim value
    // above INT32_MAX once made positive counts as unreadable.
    if (readable && !IsTrim(field)) {
        // The sheet's numbers are taken without a sign.
        value = std::llabs(value);
        readable = value <= INT32_MAX;
    }
    if (!readable) {
        // The shown number keeps its last readable value. FieldText shows this text instead, and
        // EntryProblems reports it.
        entry.unreadable[field] = text;
        return;
    }
    // A readable value clears any earlier bad text for the field.
    entry.unreadable.erase(field);
    Value(entry.shown, field) = static_cast<int32_t>(value);
    // The stock stays the same number of sheets; its figure in the unit
    // follows the size.
    entry.shown.available_in_units =
        static_cast<float>(Vardel::SheetsToUnits(entry.shown, entry.free_sheets));
}

void MaterialEdits::Type(int32_t id, MaterialField field, const QString& text) {
    if (Entry* entry = Find(id)) {
        ApplyTyped(*entry, field, text);
    }
}

void MaterialEdits::SetTexture(int32_t id, bool texture) {
    if (Entry* entry = Find(id)) {
        // Texture has no text form, so it never enters the unreadable map.
        entry->shown.has_texture = texture;
    }
}

QString MaterialEdits::FieldText(int32_t id, MaterialField field) const {
    const Entry* entry = Find(id);
    if (entry == nullptr) {
        // An unknown id gives an empty text.
        return {};
    }
    const auto typed = entry->unreadable.find(field);
    return typed != entry->unreadable.end() ? typed->second
                                            : QString::number(Value(entry->shown, field));
}

std::vector<FieldProblem> MaterialEdits::EntryProblems(const Entry& entry) {
    std::vector<FieldProblem> problems;
    const auto unreadable = [&problems](std::vector<MaterialField> fields, const QString& name,
                                        const QString& text) {
        problems.push_back({std::move(fields),
                            text.trimmed().isEmpty()
                                ? name + QStringLiteral(": введите целое число")
                                : name + QStringLiteral(": ") + Quoted(text) +
                                      QStringLiteral(" — не целое число")});
    };
    // The same text in all four trims was typed once, for all sides.
    const std::vector<MaterialField> trims = {MaterialField::kTopTrim, MaterialField::kLeftTrim,
                                              MaterialField::kRightTrim,
                                              MaterialField::kBottomTrim};
    // Example: "abc" typed into all four trims gives one problem, "Обрезка со всех сторон: «abc» —
    // не целое число", naming all four fields. If the texts differ, each trim is reported on its
    // own.
    const auto top = entry.unreadable.find(MaterialField::kTopTrim);
    const bool all_sides =
        top != entry.unreadable.end() &&
        std::all_of(trims.begin(), trims.end(), [&](MaterialField field) {
            const auto found = entry.unreadable.find(field);
            return found != entry.unreadable.end() && found->second == top->second;
        });
    // std::map walks in enum order, so these problems already come out by field.
    for (const auto& [field, text] : entry.unreadable) {
        if (!(all_sides && IsTrim(field))) {
            unreadable({field}, FieldName(field), text);
        }
    }
    if (all_sides) {
        unreadable(trims, QStringLiteral("Обрезка со всех сторон"), top->second);
    }
    const auto readable = [&entry](MaterialField field) {
        return entry.unreadable.count(field) == 0;
    };
    // A value behind an unreadable text is an old one: only readable fields
    // are checked further.
    for (const Vardel::SheetProblem& problem : Vardel::SheetProblems(entry.shown)) {
        std::vector<MaterialField> fields;
        for (const Vardel::SheetField field : problem.fields) {
            fields.push_back(FieldOf(field));
        }
        // A sheet problem is dropped if it names even one unreadable field.
        if (std::all_of(fields.begin(), fields.end(), readable)) {
            problems.push_back({fields, QString::fromStdString(problem.text)});
        }
    }
    const Vardel::SMaterialData& m = entry.shown;
    // The stock limits are compared only when both are numbers. Example: min 10 and max 5 give
    // "Макс. запас (5) меньше мин. запаса (10)" on the max field.
    if (readable(MaterialField::kMinStore) && readable(MaterialField::kMaxStore) &&
        m.max_store < m.min_store) {
        problems.push_back({{MaterialField::kMaxStore},
                            QStringLiteral("Макс. запас (%1) меньше мин. запаса (%2)")
                                .arg(m.max_store)
                                .arg(m.min_store)});
    }
    // Ordered by the first field each problem names, in enum order. The sort is stable, so
    // problems with the same first field keep the order they were added in.
    std::stable_sort(problems.begin(), problems.end(),
                     [](const FieldProblem& a, const FieldProblem& b) {
                         return a.fields.front() < b.fields.front();
                     });
    return problems;
}

std::vector<FieldProblem> MaterialEdits::Problems(int32_t id) const {
    const Entry* entry = Find(id);
    return entry == nullptr ? std::vector<FieldProblem>{} : EntryProblems(*entry);
}

QString MaterialEdits::ProblemIfTyped(int32_t id, MaterialField field, const QString& text) const {
    const Entry* entry = Find(id);
    if (entry == nullptr) {
        return {};
    }
    QStringList before;
    for (const FieldProblem& problem : EntryProblems(*entry)) {
        before << problem.text;
    }
    // Works on a copy, so the real entry stays as it is.
    Entry typed = *entry;
    ApplyTyped(typed, field, text);
    // The field's own problems, and those of other fields the text would
    // bring (a width the trims no longer fit).
    QStringList texts;
    for (const FieldProblem& problem : EntryProblems(typed)) {
        // Example: a width that leaves the trims no room is reported while typing the width,
        // because its text is new even though it may name the trim fields. A problem that was
        // already there and does not name this field is left out.
        if (problem.Names(field) || !before.contains(problem.text)) {
            texts << problem.text;
        }
    }
    // One problem per line; empty when nothing would be wrong or the id is unknown.
    return texts.join(QLatin1Char('\n'));
}

bool MaterialEdits::Waits(const Entry& entry) {
    // An entry waits when it holds any bad text or any sheet field differs from the stored one.
    return !entry.unreadable.empty() || !SameSheetFields(entry.stored, entry.shown);
}

std::vector<int32_t> MaterialEdits::Waiting() const {
    std::vector<int32_t> ids;
    for (const Entry& entry : entries_) {
        if (Waits(entry)) {
            ids.push_back(entry.stored.material_id);
        }
    }
    return ids;
}

std::vector<Vardel::SMaterialData> MaterialEdits::ToStore() const {
    std::vector<Vardel::SMaterialData> records;
    for (const Entry& entry : entries_) {
        // A material with any bad text is held back whole, even its readable fields.
        if (Waits(entry) && entry.unreadable.empty()) {
            records.push_back(entry.shown);
        }
    }
    return records;
}

void MaterialEdits::MarkStored() {
    for (Entry& entry : entries_) {
        // Entries still holding bad text keep their old stored record and so stay waiting.
        if (entry.unreadable.empty()) {
            entry.stored = entry.shown;
        }
    }
}

std::vector<int32_t> MaterialEdits::StoredChanges() const {
    std::vector<Vardel::SMaterialData> stored;
    for (const Entry& entry : entries_) {
        stored.push_back(entry.stored);
    }
    // Because the comparison is with opening_, changes stored over several saves add up.
    return ChangedMaterialIds(opening_, stored);
}

}  // namespace Kerfmate
