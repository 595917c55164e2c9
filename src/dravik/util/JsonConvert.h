#pragma once

#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <memory>

namespace dravik::JsonConvert {

// The four conversions every record applies to the values of a parsed reply. A value of a type a
// field cannot take (array, object, null, missing) converts as a missing value.

// A text field: a string as it is, a number as its decimal text, a boolean as "true"/"false";
// otherwise a null QString, which stands for "none" everywhere in the records.
QString toText(const QJsonValue& value);

// A 32-bit integer field: the value as a number (a numeric text is parsed), truncated toward zero
// and wrapped to 32 bits. Anything that is not a number gives 0.
qint32 toInt32(const QJsonValue& value);

// A double field: the value as a number (a numeric text is parsed); not-a-number otherwise.
double toDouble(const QJsonValue& value);

// A flag field: the value's truth. Non-empty text (even "false"), numbers other than 0 and NaN,
// true, and every object or array (empty ones too) are true.
bool toFlag(const QJsonValue& value);

// Truncates toward zero and wraps to 32 bits; NaN and infinities give 0. Defined for every double.
qint32 doubleToInt32(double value);

// The decimal text a script runtime writes for a number: 42, 12.5, 1e+21, 1e-7.
QString numberText(double value);

// A text as a number: surrounding blanks ignored, the empty text is 0, anything else unreadable
// is not-a-number.
double textToNumber(const QString& text);

// One record per element of a JSON array, in order; a value that is not an array gives an empty
// list. Each record is built by its constructor from the element.
template <class Record>
std::shared_ptr<QList<std::shared_ptr<Record>>> recordList(const QJsonValue& array)
{
    auto list = std::make_shared<QList<std::shared_ptr<Record>>>();
    const QJsonArray elements = array.toArray();
    list->reserve(elements.size());
    for (const QJsonValue element : elements)
        list->append(std::make_shared<Record>(element));
    return list;
}

} // namespace dravik::JsonConvert
