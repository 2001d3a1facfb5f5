// Test entry point: a QApplication exists for every test, so widgets, fonts and images work
// the way they do in the program (offscreen when QT_QPA_PLATFORM says so).
#include <gtest/gtest.h>

#include <QtWidgets/QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
