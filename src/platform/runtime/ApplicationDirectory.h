#pragma once

// The application's installation directory, where files such as the launch images lie.
// By default the folder of the executable; $PARVEL_APP_DIR or setPath() choose another.
//
//   ApplicationDirectory::exists("Default-Portrait@2x.png")
//   ApplicationDirectory::readAll(name)   // the whole file, or nothing (logged) when unreadable
//
// Names are plain file names inside the directory: a name that leads out of it is refused.

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform::runtime {

class ApplicationDirectory {
public:
    static QString path();
    static void setPath(const QString& path);
    static void resetPath();
    // The full path of a file in the directory, or nothing for a name that leaves it.
    static std::optional<QString> resolve(const QString& fileName);
    static bool exists(const QString& fileName);
    static std::optional<QByteArray> readAll(const QString& fileName);
};

} // namespace platform::runtime
