/*
 * Runs SQL on a SQLite file through a Qt connection that is registered under a name and looked up
 * again for every call. Statements go through one helper that prepares, binds and executes, and
 * turns a failure into a DatabaseError. The constructor registers and opens the connection, and
 * the destructor closes and unregisters it. Callers pair begin with commit or rollback, usually by
 * way of inTransaction.
 */
#include "standin/Database.h"

#include "standin/Secrets.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace standin {

namespace {

// Gives every Database its own connection name, "standin-0" first; addDatabase with a name already
// in use would replace the earlier connection.
QAtomicInt connectionCounter;

// The false keeps the lookup from opening a closed connection, which the destructor relies on.
QSqlDatabase connection(const QString& name)
{
    return QSqlDatabase::database(name, false);
}

// Values bind by position, the first to the first "?". The returned query has already run and
// stands before its first row, so next() must come before any value().
QSqlQuery prepared(const QString& connectionName, const QString& sql, const QVariantList& values)
{
    QSqlQuery query(connection(connectionName));
    if (!query.prepare(sql))
        throw DatabaseError(("cannot prepare: " + query.lastError().text()).toStdString());
    for (const QVariant& v : values)
        query.addBindValue(v);
    if (!query.exec())
        throw DatabaseError(("cannot run: " + query.lastError().text()).toStdString());
    return query;
}

} // namespace

Database::Database(const QString& path)
    : _connection(QStringLiteral("standin-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
{
    // Made before SQLite opens it, which then gives its journal files the same permissions.
    QFile file(path);
    if (!secrets::openPrivate(file, QIODevice::ReadWrite))
        throw DatabaseError(("cannot open the database: " + file.errorString()).toStdString());
    file.close();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), _connection);
    db.setDatabaseName(path);
    if (!db.open())
        throw DatabaseError(("cannot open the database: " + db.lastError().text()).toStdString());
    // A crash of the stand-in loses nothing committed; only a power cut could.
    value(QStringLiteral("PRAGMA journal_mode = WAL"));
    exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
}

Database::~Database()
{
    {
        // This handle must go out of scope before removeDatabase, which expects no handle to the
        // connection to be left.
        QSqlDatabase db = connection(_connection);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(_connection);
}

void Database::exec(const QString& sql, const QVariantList& values)
{
    prepared(_connection, sql, values);
}

// Copies the whole result, so no query stays open on the connection afterwards; no rows give an
// empty list.
QList<Database::Row> Database::rows(const QString& sql, const QVariantList& values)
{
    QSqlQuery query = prepared(_connection, sql, values);
    QList<Row> result;
    while (query.next()) {
        Row row;
        const int columns = query.record().count();
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row.append(query.value(i));
        result.append(row);
    }
    return result;
}

QVariant Database::value(const QString& sql, const QVariantList& values)
{
    QSqlQuery query = prepared(_connection, sql, values);
    return query.next() ? query.value(0) : QVariant();
}

void Database::begin()
{
    if (!connection(_connection).transaction())
        throw DatabaseError("cannot begin a transaction");
}

void Database::commit()
{
    if (!connection(_connection).commit())
        throw DatabaseError("cannot commit");
}

// The result is ignored, so in inTransaction the block's own exception is the one that reaches the
// caller.
void Database::rollback()
{
    connection(_connection).rollback();
}

// The caller binds exactly n values; 0 gives an empty string.
QString Database::placeholders(qsizetype n)
{
    QStringList marks;
    for (qsizetype i = 0; i < n; ++i)
        marks.append(QStringLiteral("?"));
    return marks.join(QStringLiteral(", "));
}

} // namespace standin
