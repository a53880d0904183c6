#include <gtest/gtest.h>

#include <QCoreApplication>

#include "data_child.h"

// Qt SQL loads its drivers through the application object, so the tests
// run with one. The same program also serves as the second copy some tests
// start (see data_child.h).
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (const int child_status = Kerfmate::testing::RunDataChildIfAsked(argc, argv);
        child_status >= 0) {
        return child_status;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
