/*
 * Prints each message through Qt's debug stream of the matching severity with an [mvc] prefix;
 * noquote() keeps the text free of added quotation marks and escapes.
 */
#include "platform/mvc/FrameworkLogger.h"

#include <QDebug>

namespace platform::mvc {

void FrameworkLogger::debug(const QString& message) const
{
    qDebug().noquote() << "[mvc]" << message;
}
void FrameworkLogger::info(const QString& message) const
{
    qInfo().noquote() << "[mvc]" << message;
}
void FrameworkLogger::warn(const QString& message) const
{
    qWarning().noquote() << "[mvc]" << message;
}
void FrameworkLogger::error(const QString& message) const
{
    qCritical().noquote() << "[mvc]" << message;
}

} // namespace platform::mvc
