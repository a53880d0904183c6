#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "database_files.h"
#include "program_files.h"

namespace Kerfmate::testing {
namespace {

void Touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

// A program in bin/ of a temporary folder with, as asked, a report layout
// beside it and the folder share/kerfmate.
class ProgramTree {
public:
    ProgramTree(bool layout_beside, bool share_folder) {
        QDir root(root_.path());
        root.mkpath(QStringLiteral("bin"));
        if (layout_beside) {
            Touch(QDir(Bin()).filePath(QStringLiteral("Наклейки.fr3")));
        }
        if (share_folder) {
            root.mkpath(QStringLiteral("share/kerfmate"));
        }
    }

    QString Bin() const { return root_.filePath(QStringLiteral("bin")); }
    QString Share() const { return root_.filePath(QStringLiteral("share/kerfmate")); }
    QString User() const { return root_.filePath(QStringLiteral("home/data")); }

private:
    QTemporaryDir root_;
};

// A build folder or a portable copy reads the files beside itself; an
// installed program reads share/kerfmate; with neither there, messages name
// the program's folder.
TEST(ProgramFiles, SharedFilesAreBesideTheProgramOrInShare) {
    struct Case {
        const char* name;
        bool layout_beside;
        bool share_folder;
        bool installed;
    };
    const Case cases[] = {
        {"build folder", true, false, false},
        {"portable copy under a prefix with share/kerfmate", true, true, false},
        {"installed", false, true, true},
        {"nothing shipped anywhere", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramTree tree(c.layout_beside, c.share_folder);
        const ProgramFiles files = LocateProgramFiles(tree.Bin());
        EXPECT_EQ(files.program_folder, tree.Bin());
        EXPECT_EQ(files.installed, c.installed);
        EXPECT_EQ(files.shared_folder, c.installed ? tree.Share() : tree.Bin());
    }
}

// An installed program keeps its data in the user's folder even where it
// could write beside itself (started by root), unless data is there already.
TEST(ProgramFiles, AnInstalledProgramKeepsItsDataInTheUsersFolder) {
    const ProgramTree tree(false, true);
    ASSERT_TRUE(QFileInfo(tree.Bin()).isWritable());
    const DataLocation installed = ChooseDataLocation(tree.Bin(), tree.User(), true);
    EXPECT_EQ(installed.folder, tree.User());
    EXPECT_TRUE(installed.user_folder);

    const DataLocation portable = ChooseDataLocation(tree.Bin(), tree.User(), false);
    EXPECT_EQ(portable.folder, tree.Bin());
    EXPECT_FALSE(portable.user_folder);

    Touch(MainDatabasePath(tree.Bin()));
    const DataLocation holding = ChooseDataLocation(tree.Bin(), tree.User(), true);
    EXPECT_EQ(holding.folder, tree.Bin());
    EXPECT_FALSE(holding.user_folder);
}

}  // namespace
}  // namespace Kerfmate::testing
