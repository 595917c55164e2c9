#include <QApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <QDirIterator>
#include <QList>
#include <csignal>
#endif

namespace {

// Qt wants a private runtime folder and warns in every test program (and every app it starts)
// when the session gives none; give it one of our own.
void provideRuntimeDir()
{
#ifdef Q_OS_UNIX
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const QString dir = QDir::tempPath() + QStringLiteral("/parvel-runtime-") + QString::number(getuid());
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir));
#endif
}

#ifdef Q_OS_LINUX
// The processes started by this one and by theirs, read from /proc.
QList<pid_t> descendantsOf(pid_t pid)
{
    QList<pid_t> found;
    QDirIterator tasks(QStringLiteral("/proc/%1/task").arg(pid), QDir::Dirs | QDir::NoDotAndDotDot);
    while (tasks.hasNext()) {
        QFile children(tasks.next() + QStringLiteral("/children"));
        if (!children.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& child : children.readAll().split(' ')) {
            bool ok = false;
            const pid_t id = child.trimmed().toInt(&ok);
            if (ok && id > 0)
                found << id << descendantsOf(id);
        }
    }
    return found;
}
#endif

// A web engine's helper processes outlive a program that ends without tearing the engine down,
// and they hold its output open, so the test runner would wait for them: end them first.
void endHelperProcesses()
{
#ifdef Q_OS_LINUX
    for (const pid_t id : descendantsOf(getpid()))
        ::kill(id, SIGKILL);
#endif
}

} // namespace

// Every suite runs inside a real application object on the offscreen platform, so timers,
// network replies, fonts and widgets behave as in the app.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    provideRuntimeDir();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("ParvelTests"));
    QApplication::setApplicationName(QStringLiteral("parvel-tests"));
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // Each test has torn down what it built (the app's own shutdown is a test of its own). The
    // process ends here without tearing the application object down under network threads that
    // Qt does not join, which could still deliver an event to it and crash after a green run.
    std::fflush(nullptr);
    endHelperProcesses();
    std::_Exit(result);
}
