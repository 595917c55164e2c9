#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <stdexcept>

namespace standin {

struct DatabaseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The stand-in's SQLite database, one connection per server. Every statement is prepared and
// takes its values bound, never spliced into the text.
class Database {
public:
    using Row = QVariantList;

    explicit Database(const QString& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void exec(const QString& sql, const QVariantList& values = {});
    QList<Row> rows(const QString& sql, const QVariantList& values = {});
    // The first column of the first row, or an invalid value when there is no row.
    QVariant value(const QString& sql, const QVariantList& values = {});

    void begin();
    void commit();
    void rollback();

    // "?, ?, ?" for an IN list of n bound values.
    static QString placeholders(qsizetype n);

private:
    QString _connection;
};

// Runs a block in one transaction; an exception rolls it back.
template <typename F>
void inTransaction(Database& db, F&& block)
{
    db.begin();
    try {
        block();
    } catch (...) {
        db.rollback();
        throw;
    }
    db.commit();
}

} // namespace standin
