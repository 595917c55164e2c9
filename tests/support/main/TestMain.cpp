#include <QApplication>
#include <gtest/gtest.h>

// Every suite runs inside a real application object on the offscreen platform, so timers,
// network replies, fonts and widgets behave as in the app.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("ParvelTests"));
    QApplication::setApplicationName(QStringLiteral("parvel-tests"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
