#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

// A JSON text as a parsed value; scalars too. An empty text stands for a missing value.
inline QJsonValue json(const QByteArray& text)
{
    if (text.isEmpty())
        return QJsonValue(QJsonValue::Undefined);
    return QJsonDocument::fromJson("[" + text + "]").array().at(0);
}

inline QJsonObject jsonObject(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).object();
}

// Every picture size in the text form, addresses named after their size.
inline QByteArray textPictures()
{
    return R"({"100":"p100","240":"p240","480":"p480","600":"p600","800":"p800","1080":"p1080",)"
           R"("2048":"p2048","original":"porig"})";
}
