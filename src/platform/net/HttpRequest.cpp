/*
 * Keeps headers in a list, with one linear, case-blind name search behind setting, reading and
 * testing them.
 */
#include "platform/net/HttpRequest.h"

namespace platform::net {

HttpRequest::HttpRequest(QString url, QString method)
    : _url(std::move(url))
    , _method(std::move(method))
{
}

void HttpRequest::setHeader(const QByteArray& name, const QByteArray& value)
{
    // Replacing in place keeps the position and first spelling: after "Accept", setting "accept"
    // changes only the value.
    const qsizetype at = indexOf(name);
    if (at >= 0)
        _headers[at].second = value;
    else
        _headers.append({ name, value });
}

QByteArray HttpRequest::header(const QByteArray& name) const
{
    const qsizetype at = indexOf(name);
    // A header set to an empty value looks the same here; hasHeader() tells them apart.
    return at >= 0 ? _headers.at(at).second : QByteArray();
}

bool HttpRequest::hasHeader(const QByteArray& name) const
{
    return indexOf(name) >= 0;
}

qsizetype HttpRequest::indexOf(const QByteArray& name) const
{
    for (qsizetype i = 0; i < _headers.size(); ++i) {
        if (_headers.at(i).first.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace platform::net
