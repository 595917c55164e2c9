#include "dravik/util/JsonConvert.h"

#include <QLocale>
#include <QVariant>

#include <charconv>
#include <cmath>
#include <limits>

namespace dravik::JsonConvert {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Whole numbers beyond double precision keep their exact digits when the parser kept them exact.
bool exactInteger(const QJsonValue& value, qint64* out)
{
    const double d = value.toDouble();
    if (std::trunc(d) != d || std::fabs(d) >= 9.2e18)
        return false;
    const QVariant v = value.toVariant();
    if (v.typeId() == QMetaType::LongLong) {
        *out = v.toLongLong();
        return true;
    }
    if (std::fabs(d) < 9007199254740992.0) {
        *out = static_cast<qint64>(d);
        return true;
    }
    return false;
}

} // namespace

QString toText(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        qint64 whole = 0;
        if (exactInteger(value, &whole))
            return QString::number(whole);
        return numberText(value.toDouble());
    }
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return QString();
    }
}

double textToNumber(const QString& text)
{
    QStringView digits = QStringView(text).trimmed();
    if (digits.isEmpty())
        return 0.0;
    // One leading plus is allowed, as in "+5"; not before another sign.
    if (digits.front() == u'+') {
        digits = digits.mid(1);
        if (digits.isEmpty() || digits.front() == u'+' || digits.front() == u'-')
            return kNaN;
    }
    // Numeric texts are short and plain ASCII; parsed without a locale or an allocation.
    char buffer[64];
    if (digits.size() >= qsizetype(sizeof buffer))
        return kNaN;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const char16_t c = digits[i].unicode();
        if (c > 0x7f)
            return kNaN;
        buffer[i] = char(c);
    }
    const char* end = buffer + digits.size();
    double d = 0;
    const auto [stop, error] = std::from_chars(buffer, end, d);
    if (error != std::errc() || stop != end || !std::isfinite(d))
        return kNaN;
    return d;
}

double toDouble(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Double:
        return value.toDouble();
    case QJsonValue::String:
        return textToNumber(value.toString());
    case QJsonValue::Bool:
        return value.toBool() ? 1.0 : 0.0;
    default:
        return kNaN;
    }
}

qint32 doubleToInt32(double value)
{
    if (!std::isfinite(value))
        return 0;
    double wrapped = std::fmod(std::trunc(value), 4294967296.0);
    if (wrapped < 0)
        wrapped += 4294967296.0;
    // wrapped is a whole number in [0, 2^32): the unsigned cast is exact, the signed one is modular.
    return static_cast<qint32>(static_cast<quint32>(wrapped));
}

qint32 toInt32(const QJsonValue& value)
{
    return doubleToInt32(toDouble(value));
}

bool toFlag(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double: {
        const double d = value.toDouble();
        return d != 0.0 && !std::isnan(d);
    }
    case QJsonValue::String:
        return !value.toString().isEmpty();
    case QJsonValue::Object:
    case QJsonValue::Array:
        // Any object or array is true, an empty one too.
        return true;
    default:
        return false;
    }
}

QString numberText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (value == 0.0)
        return QStringLiteral("0");

    // The shortest digits that read back as the same double, then laid out as a script runtime does.
    const QString sci = QString::number(std::fabs(value), 'e', QLocale::FloatingPointShortest);
    const qsizetype e = sci.indexOf(QLatin1Char('e'));
    QString digits = sci.left(e);
    digits.remove(QLatin1Char('.'));
    const int exponent = sci.mid(e + 1).toInt();
    const int k = int(digits.size());
    const int n = exponent + 1;

    QString out;
    if (k <= n && n <= 21) {
        out = digits + QString(n - k, QLatin1Char('0'));
    } else if (0 < n && n <= 21) {
        out = digits.left(n) + QLatin1Char('.') + digits.mid(n);
    } else if (-6 < n && n <= 0) {
        out = QStringLiteral("0.") + QString(-n, QLatin1Char('0')) + digits;
    } else {
        out = digits.left(1);
        if (k > 1)
            out += QLatin1Char('.') + digits.mid(1);
        out += QLatin1Char('e') + QString(n - 1 >= 0 ? QStringLiteral("+") : QString()) + QString::number(n - 1);
    }
    return value < 0 ? QLatin1Char('-') + out : out;
}

} // namespace dravik::JsonConvert
