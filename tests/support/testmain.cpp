#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>
#include <QApplication>

int main(int argc, char** argv)
{
    // Widget tests run on the offscreen platform; a QApplication serves the others as well.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    try {
        tervano::test::dropTestDatabase();
    } catch (const std::exception& e) {
        fprintf(stderr, "could not drop the test database: %s\n", e.what());
    }
    return result;
}
