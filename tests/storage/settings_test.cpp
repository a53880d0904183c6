/*
 * Checks how TMainDM keeps the view, optimisation and colour records in the system_one row named
 * 'kestrel', and how the solver settings keep a row 'kestrel_solver' of their own. Every test
 * starts from the fixture's first-start database. Records are compared through the bytes ToBlob
 * gives, so a change to any field or to the layout shows. Changed() is used where a load must
 * visibly overwrite, or must visibly leave alone, what the caller passed in.
 */
#include "main_dm.h"
#include "storage_fixture.h"
#include "stored_settings.h"

namespace Kerfmate::testing {
namespace {

using Vardel::ColorOptions;
using Vardel::OptimOptions;
using Vardel::ViewOptions;

// Records with every field away from its default.
struct Records {
    ViewOptions view;
    OptimOptions optim;
    ColorOptions colors;
};

Records Changed() {
    Records r;
    r.view.show_sizes = 0;
    r.view.show_names = 1;
    r.view.coloring = 2;
    r.view.info_mode = 1;
    r.view.report_edge_trims = 1;
    r.view.advice_panel.placement = 1;
    r.view.advice_panel.font_name = "DejaVu Sans";
    r.view.advice_panel.font_size = 9;
    r.view.advice_panel.font_color = 0x123456;
    r.view.advice_panel.font_style = Vardel::font_bold | Vardel::font_italic;
    r.optim.cut_direction = 2;
    r.optim.max_machine_length = 3100;
    r.optim.kerf = 5;
    r.optim.min_remainder = 250;
    r.optim.reserved = {1, -2, 3, -4, 5};
    r.optim.kerf_from_material = 0;
    r.optim.consider_texture = 1;
    r.optim.texture_from_material = 0;
    r.optim.tech_size = 70;
    r.colors.font_color = 0x0000FF;
    r.colors.free_background = 0x00FFFF;
    r.colors.free_hatch = 0x112233;
    r.colors.cut_color = 0x445566;
    r.colors.deleted_color = 0x778899;
    return r;
}

template <typename Record>
QByteArray Bytes(const Record& record) {
    // Copies the blob into a QByteArray so records compare with each other and with BLOB columns
    // read back through Qt SQL.
    const auto blob = record.ToBlob();
    return QByteArray(reinterpret_cast<const char*>(blob.data()), blob.size());
}

class StoredSettings : public StorageTest {};

TEST_F(StoredSettings, FirstStartRowHoldsWorkingDefaults) {
    Records r;
    ASSERT_TRUE(dm_.LoadSettings(r.view, r.optim, r.colors));
    // The optimisation record is checked field by field against the first-start values, not
    // against a default-constructed OptimOptions.
    EXPECT_EQ(r.optim.max_machine_length, 4200);
    EXPECT_EQ(r.optim.kerf, 4);
    EXPECT_EQ(r.optim.min_remainder, 100);
    EXPECT_EQ(r.optim.tech_size, 0);
    EXPECT_EQ(r.optim.kerf_from_material, 1);
    EXPECT_EQ(r.optim.texture_from_material, 1);
    EXPECT_EQ(Bytes(r.view), Bytes(ViewOptions{}));
    EXPECT_EQ(Bytes(r.colors), Bytes(ColorOptions{}));
}

TEST_F(StoredSettings, RoundTripByteForByteThroughASecondConnection) {
    const Records saved = Changed();
    ASSERT_TRUE(dm_.SaveSettings(saved.view, saved.optim, saved.colors));

    // The next run of the program.
    dm_.Close();
    // A second TMainDM on the same folder can only see what the first wrote to disk, after dm_ has
    // closed its connection.
    TMainDM second;
    second.Connect(dir_.path());
    // The raw columns must equal the ToBlob bytes, so the stored form is the blob itself with
    // nothing added.
    QSqlQuery row = RunSql(second.Main(),
                           "SELECT view_options, optim_options, color_options FROM system_one "
                           "WHERE name = 'kestrel'");
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(0).toByteArray(), Bytes(saved.view));
    EXPECT_EQ(row.value(1).toByteArray(), Bytes(saved.optim));
    EXPECT_EQ(row.value(2).toByteArray(), Bytes(saved.colors));

    Records loaded;
    ASSERT_TRUE(second.LoadSettings(loaded.view, loaded.optim, loaded.colors));
    EXPECT_EQ(Bytes(loaded.view), Bytes(saved.view));
    EXPECT_EQ(Bytes(loaded.optim), Bytes(saved.optim));
    EXPECT_EQ(Bytes(loaded.colors), Bytes(saved.colors));
}

TEST_F(StoredSettings, MissingRowGivesDefaultsAndSavesNothing) {
    Exec("DELETE FROM system_one");
    Records r;
    // With no settings row the load reports false and leaves every record as default-constructed.
    EXPECT_FALSE(dm_.LoadSettings(r.view, r.optim, r.colors));
    EXPECT_EQ(Bytes(r.view), Bytes(ViewOptions{}));
    EXPECT_EQ(Bytes(r.optim), Bytes(OptimOptions{}));
    EXPECT_EQ(Bytes(r.colors), Bytes(ColorOptions{}));

    const Records changed = Changed();
    // Saving does not create the row: it returns false and the table stays empty.
    EXPECT_FALSE(dm_.SaveSettings(changed.view, changed.optim, changed.colors));
    EXPECT_EQ(Count("system_one"), 0);
}

TEST_F(StoredSettings, RowOfAnotherNameIsNotUsed) {
    // The name is matched with case, so 'Kestrel' is not 'kestrel' and neither load nor save finds
    // a row.
    Exec("UPDATE system_one SET name = 'Kestrel'");
    Records r;
    EXPECT_FALSE(dm_.LoadSettings(r.view, r.optim, r.colors));
    EXPECT_FALSE(dm_.SaveSettings(r.view, r.optim, r.colors));
}

TEST_F(StoredSettings, UnusedStoredOptionsGiveDefaultsUntilTheFirstSave) {
    const Records changed = Changed();
    ASSERT_TRUE(dm_.SaveSettings(changed.view, changed.optim, changed.colors));
    Exec("UPDATE system_one SET use_stored_options = 0");

    Records r;
    // With the flag cleared the stored bytes are ignored: load returns false and gives defaults,
    // although the row holds the Changed() values.
    EXPECT_FALSE(dm_.LoadSettings(r.view, r.optim, r.colors));
    EXPECT_EQ(Bytes(r.optim), Bytes(OptimOptions{}));
    EXPECT_EQ(Bytes(r.view), Bytes(ViewOptions{}));

    // This save sets the flag back to 1. The next load then returns true and overwrites the
    // Changed() values in again with what was saved: a default view and the changed optim record.
    ASSERT_TRUE(dm_.SaveSettings(r.view, changed.optim, r.colors));
    EXPECT_EQ(Value("SELECT use_stored_options FROM system_one").toInt(), 1);
    Records again = Changed();
    ASSERT_TRUE(dm_.LoadSettings(again.view, again.optim, again.colors));
    EXPECT_EQ(Bytes(again.view), Bytes(ViewOptions{}));
    EXPECT_EQ(Bytes(again.optim), Bytes(changed.optim));
}

TEST_F(StoredSettings, ShortStoredRecordIsAnErrorAndChangesNothing) {
    // One byte short of the 52-byte optim record whose size is asserted in the solver test.
    Exec("UPDATE system_one SET optim_options = ?", {QByteArray(51, '\1')});
    Records r = Changed();
    const Records before = r;
    // LoadSettings throws StorageError and leaves the records passed to it as they were.
    EXPECT_THROW(dm_.LoadSettings(r.view, r.optim, r.colors), StorageError);
    EXPECT_EQ(Bytes(r.view), Bytes(before.view));
    EXPECT_EQ(Bytes(r.optim), Bytes(before.optim));
}

// The solver settings live in a row of their own: the options record of the
// settings row keeps its size and bytes, a second save updates the same row,
// and values a damaged row holds out of range read as the defaults.
TEST_F(StoredSettings, SolverSettingsKeepARowOfTheirOwn) {
    Vardel::SolverSettings solver;
    solver.mode = Vardel::SolverSettings::compare;
    // With no solver row the load returns false and keeps the caller's mode.
    EXPECT_FALSE(LoadSolverSettings(dm_.Main(), solver));
    EXPECT_EQ(solver.mode, Vardel::SolverSettings::compare);

    const QByteArray optim_before =
        Value("SELECT optim_options FROM system_one WHERE name = 'kestrel'").toByteArray();
    ASSERT_EQ(optim_before.size(), 52);
    solver.time_limit_ms = 1500;
    SaveSolverSettings(dm_.Main(), solver);
    solver.mode = Vardel::SolverSettings::best;
    SaveSolverSettings(dm_.Main(), solver);
    EXPECT_EQ(Value("SELECT count(*) FROM system_one WHERE name = 'kestrel_solver'").toInt(), 1);
    EXPECT_EQ(Value("SELECT optim_options FROM system_one WHERE name = 'kestrel'").toByteArray(),
              optim_before);

    Vardel::SolverSettings loaded;
    ASSERT_TRUE(LoadSolverSettings(dm_.Main(), loaded));
    EXPECT_EQ(loaded, solver);

    Vardel::SolverSettings odd;
    // Mode 7 and a negative time limit are out of range. The load still returns true, and both
    // fields read back as their defaults, so loaded equals SolverSettings{}.
    odd.mode = 7;
    odd.time_limit_ms = -5;
    Exec("UPDATE system_one SET optim_options = ? WHERE name = 'kestrel_solver'", {Bytes(odd)});
    ASSERT_TRUE(LoadSolverSettings(dm_.Main(), loaded));
    EXPECT_EQ(loaded, Vardel::SolverSettings{});

    // Seven bytes is too short for a solver record, and the load throws StorageError.
    Exec("UPDATE system_one SET optim_options = ? WHERE name = 'kestrel_solver'",
         {QByteArray(7, '\1')});
    EXPECT_THROW(LoadSolverSettings(dm_.Main(), loaded), StorageError);
}

}  // namespace
}  // namespace Kerfmate::testing
