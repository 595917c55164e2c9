#pragma once

#include <QString>

namespace platform::mvc {

// The framework's own logger: its lines go to the debug console and never to the log targets.
class FrameworkLogger {
public:
    void debug(const QString& message) const;
    void info(const QString& message) const;
    void warn(const QString& message) const;
    void error(const QString& message) const;
};

} // namespace platform::mvc
