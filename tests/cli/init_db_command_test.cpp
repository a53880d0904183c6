/*
 * Runs the init-db command through RunCommand and checks its exit status, its output and the files
 * it leaves. A fresh folder must get both SQLite databases. A second run or a foreign file in
 * place of a database must be refused with status 2, leaving the bytes as they were. A folder that
 * lost one database must get it back without touching the other. Leftovers of an interrupted run
 * must be removed, and the command must take exactly one folder argument. Whole-file byte reads
 * and sorted name lists make every comparison exact.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "command_run.h"
#include "cut_command.h"
#include "database_folder.h"
#include "init_db_command.h"

namespace Kerfmate {
namespace {

namespace fs = std::filesystem;

// Every test here calls the same command, so only the arguments vary.
CommandRun InitDb(const std::vector<std::string>& args) {
    return RunCommand(InitDbCommand, args);
}

// Reads in binary and in full, so a comparison of two reads catches any changed byte, not just a
// changed size.
std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Sorted because directory_iterator gives no fixed order; tests can then compare the exact set of
// entries and see any leftover file.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Removes what a previous run left in the persistent temp directory, but does not create the
// folder, so init-db itself has to make it.
fs::path FreshFolder(const std::string& name) {
    const fs::path folder = fs::path(::testing::TempDir()) / name;
    fs::remove_all(folder);
    return folder;
}

TEST(InitDbCommand, CreatesBothDatabasesOnce) {
    // The nested "data" folder does not exist yet, so the command must create missing directories
    // as well as the files.
    const fs::path folder = FreshFolder("init_db_new") / "data";
    const CommandRun first = InitDb({folder.string()});
    ASSERT_EQ(first.status, 0) << first.err;
    for (const char* file : {"KerfbaseDB.db", "Reporting.db"}) {
        // Takes 15 bytes because the SQLite header is "SQLite format 3" followed by a NUL byte.
        EXPECT_EQ(Bytes(folder / file).substr(0, 15), "SQLite format 3") << file;
        EXPECT_NE(first.out.find((folder / file).string()), std::string::npos) << first.out;
    }

    // Snapshot of the main database, to prove the refused second run writes nothing to it.
    const std::string main_before = Bytes(folder / "KerfbaseDB.db");
    const CommandRun second = InitDb({folder.string()});
    EXPECT_EQ(second.status, 2);
    EXPECT_NE(second.err.find("KerfbaseDB.db"), std::string::npos) << second.err;
    EXPECT_EQ(Bytes(folder / "KerfbaseDB.db"), main_before);
}

TEST(InitDbCommand, RefusesAFileThatIsNotItsDatabase) {
    // Each database name is tried alone, in a folder recreated on every pass.
    for (const char* existing : {"KerfbaseDB.db", "Reporting.db"}) {
        const fs::path folder = FreshFolder("init_db_existing");
        fs::create_directories(folder);
        std::ofstream(folder / existing, std::ios::binary) << "not ours";

        const CommandRun run = InitDb({folder.string()});
        EXPECT_EQ(run.status, 2) << existing;
        EXPECT_NE(run.err.find(existing), std::string::npos) << run.err;
        EXPECT_EQ(Bytes(folder / existing), "not ours");
        // One entry means the other database was not created either: the refusal comes before
        // anything is written.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
            << existing;
    }
}

// A first start or init-db killed between the two files, or a file moved
// away: init-db makes the missing one and leaves the other as it was; `cut`
// and `report` meanwhile refuse the folder in the program's words.
TEST(InitDbCommand, CompletesAFolderWithOneDatabase) {
    for (const char* missing : {"Reporting.db", "KerfbaseDB.db"}) {
        SCOPED_TRACE(missing);
        const fs::path folder = FreshDatabases("init_db_half_made");
        const std::string kept_name =
            std::string(missing) == "Reporting.db" ? "KerfbaseDB.db" : "Reporting.db";
        const std::string kept = Bytes(folder / kept_name);
        fs::remove(folder / missing);
        // A stale ".creating" file, as an interrupted run would leave; the Names check below
        // requires init-db to clear it.
        std::ofstream(folder / (std::string(missing) + ".creating"), std::ios::binary) << "half";

        // The order number is arbitrary: the expected refusal is about the missing file, not about
        // the order.
        const CommandRun cut = RunCommand(CutCommand, {folder.string(), "--order", "1"});
        EXPECT_EQ(cut.status, 2);
        EXPECT_NE(cut.err.find("Нет файла базы данных"), std::string::npos) << cut.err;
        EXPECT_NE(cut.err.find(missing), std::string::npos) << cut.err;
        EXPECT_NE(cut.err.find("kerfmate-cli init-db"), std::string::npos) << cut.err;

        const CommandRun run = InitDb({folder.string()});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Bytes(folder / kept_name), kept);
        EXPECT_EQ(Names(folder), (std::vector<std::string>{"KerfbaseDB.db", "Reporting.db"}));
        // The sample order is read back from the completed folder, so even a recreated main
        // database must hold it and let a cut run.
        const std::string sample = SampleOrderId(folder);
        EXPECT_EQ(RunCommand(CutCommand, {folder.string(), "--order", sample}).status, 0);
    }
}

// Only main-database leftovers, including the "-journal" file SQLite keeps beside a database it is
// writing.
TEST(InitDbCommand, ReplacesWhatAnInterruptedRunLeftAndLeavesOnlyTheDatabases) {
    const fs::path folder = FreshFolder("init_db_leftovers");
    fs::create_directories(folder);
    std::ofstream(folder / "KerfbaseDB.db.creating", std::ios::binary) << "half";
    std::ofstream(folder / "KerfbaseDB.db.creating-journal", std::ios::binary) << "half";

    const CommandRun run = InitDb({folder.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"KerfbaseDB.db", "Reporting.db"}));
}

TEST(InitDbCommand, NeedsExactlyOneFolder) {
    // Zero arguments and two arguments must both get the usage text.
    for (const auto& args : {std::vector<std::string>{}, std::vector<std::string>{"a", "b"}}) {
        const CommandRun run = InitDb(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("usage"), std::string::npos);
    }
}

}  // namespace
}  // namespace Kerfmate
