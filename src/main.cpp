/*
 * Sets up the Qt application, starts the app object and runs the event loop; a failed start ends
 * the process with code 1.
 */
#include "ParvelApp.h"
#include "dravik/model/ConfigModel.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Parvel"));
    QApplication::setApplicationVersion(dravik::ConfigModel::VERSION);

    ParvelApp parvel(QCoreApplication::arguments());
    if (!parvel.start())
        return 1;
    parvel.runtime().show();
    parvel.runtime().start();
    return QApplication::exec();
}
