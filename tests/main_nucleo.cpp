#include <gtest/gtest.h>
#include <QGuiApplication>

// The core draws text on pictures, which needs fonts, hence a QGuiApplication; no widget exists here.
int main(int argc, char **argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
