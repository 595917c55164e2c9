/*
 * Finds and reads files below one application directory. The directory is worked out anew on each
 * call: a path set by setPath() wins, then the environment variable, then a default. exists() and
 * readAll() both go through resolve(), so they refuse the same names.
 */
#include "platform/runtime/ApplicationDirectory.h"

#include "platform/logging/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform::runtime {

namespace {

std::optional<QString>& chosen()
{
    static std::optional<QString> p;
    return p;
}

} // namespace

QString ApplicationDirectory::path()
{
    if (chosen())
        return *chosen();
    const QString env = qEnvironmentVariable("PARVEL_APP_DIR");
    if (!env.isEmpty())
        return env;
    // applicationDirPath() needs an application object; before one exists the working directory
    // stands in.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

void ApplicationDirectory::setPath(const QString& path)
{
    // An empty path counts as chosen too; only resetPath() brings the defaults back.
    chosen() = path;
}

void ApplicationDirectory::resetPath()
{
    chosen().reset();
}

std::optional<QString> ApplicationDirectory::resolve(const QString& fileName)
{
    if (fileName.isEmpty())
        return std::nullopt;
    const QDir dir(path());
    // Cleaning folds ".." before the comparison: "a/../b.png" becomes b.png in the root, while
    // "../b.png" lands outside.
    const QString full = QDir::cleanPath(dir.absoluteFilePath(fileName));
    const QString root = QDir::cleanPath(dir.absolutePath());
    // The added slash keeps out siblings sharing the prefix: root /opt/app does not match
    // /opt/app2/x.
    if (!full.startsWith(root + QLatin1Char('/'))) {
        logging::Log::getLogger().warn(
            QStringLiteral("runtime: file name outside the application directory"), { fileName });
        return std::nullopt;
    }
    return full;
}

bool ApplicationDirectory::exists(const QString& fileName)
{
    const auto full = resolve(fileName);
    return full && QFileInfo(*full).isFile();
}

std::optional<QByteArray> ApplicationDirectory::readAll(const QString& fileName)
{
    const auto full = resolve(fileName);
    if (!full)
        return std::nullopt;
    QFile file(*full);
    if (!file.open(QIODevice::ReadOnly)) {
        logging::Log::getLogger().warn(
            QStringLiteral("runtime: cannot read file"), { fileName, file.errorString() });
        return std::nullopt;
    }
    // An empty file gives an empty array, not nullopt.
    return file.readAll();
}

} // namespace platform::runtime
