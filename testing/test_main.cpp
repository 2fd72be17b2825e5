// Shared main of the test executables: a QApplication on the offscreen
// platform with a pinned Russian locale, so that tests of windows and of
// locale-dependent texts behave the same on every machine.
#include "testing/test_environment.h"

#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    testing_env::pinTestEnvironment();
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
