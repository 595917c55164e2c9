#pragma once

#include <QJsonObject>
#include <QString>

#include <memory>

namespace platform::backend {

// A record the backend stores under its class and a text id. Every record carries the id and the
// access rights the backend gives it; a subclass names its class and converts its own fields.
class Record {
public:
    Record() = default;
    virtual ~Record() = default;

    // The class name the backend files the record under.
    virtual QString recordClass() const = 0;

    const QString& id() const { return _id; }
    void setId(const QString& id) { _id = id; }
    // Empty until the backend or the caller sets them.
    const QString& accessRights() const { return _accessRights; }
    void setAccessRights(const QString& rights) { _accessRights = rights; }

    // What is saved: the own fields with the id and access rights, when they are set.
    QJsonObject toJson() const;
    // Fills the record from what the backend gave.
    void fromJson(const QJsonObject& json);

protected:
    Record(const Record&) = default;
    Record& operator=(const Record&) = default;

    // The record's own fields, without id and access rights.
    virtual QJsonObject fields() const = 0;
    virtual void readFields(const QJsonObject& json) = 0;

private:
    QString _id;
    QString _accessRights;
};

using RecordPtr = std::shared_ptr<Record>;

} // namespace platform::backend
