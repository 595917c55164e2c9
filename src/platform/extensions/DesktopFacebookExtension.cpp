/*
 * Sends mail from a desktop by opening a "mailto:" address, provided a probe has found a program
 * for it. sendMail() reduces an HTML body to plain text, mailtoUrl() encodes the parts, and
 * UrlOpener receives the result. The probe's answer is cached per object, so a mail program set up
 * later is noticed only by a new object.
 */
#include "platform/extensions/DesktopFacebookExtension.h"

#include "platform/runtime/UrlOpener.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

namespace platform::extensions {

// An empty probe is replaced by the desktop query, so _probe can be called without a check.
DesktopFacebookExtension::DesktopFacebookExtension(MailProbe probe)
    : _probe(probe ? std::move(probe) : MailProbe(&DesktopFacebookExtension::desktopOpensMailto))
{
}

bool DesktopFacebookExtension::canSendMail() const
{
    if (_canSend < 0)
        _canSend = _probe() ? 1 : 0;
    return _canSend == 1;
}

void DesktopFacebookExtension::sendMail(
    const QString& subject, const QString& recipients, const QString& body, bool isHtml)
{
    if (!canSendMail())
        return;
    runtime::UrlOpener::openUrl(mailtoUrl(subject, recipients, isHtml ? plainTextOf(body) : body));
}

QUrl DesktopFacebookExtension::mailtoUrl(
    const QString& subject, const QString& recipients, const QString& plainBody)
{
    // Lines of a mail body end in CR LF.
    QString body = plainBody;
    // CR LF is reduced to LF first, or the second step would double the CR: "a\r\nb\nc" becomes
    // "a\nb\nc", then "a\r\nb\r\nc".
    body.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    // '@' and ',' stay readable in the address list. In the subject and body, characters such as
    // '&' are escaped, since a bare one would start a new field.
    const QByteArray address = "mailto:" + QUrl::toPercentEncoding(recipients, "@,")
        + "?subject=" + QUrl::toPercentEncoding(subject) + "&body=" + QUrl::toPercentEncoding(body);
    return QUrl::fromEncoded(address, QUrl::StrictMode);
}

QString DesktopFacebookExtension::plainTextOf(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString line;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            line += fragment.text();
            // The address is added only when the text does not show it already: the text "Help"
            // linking to A becomes "Help (A)".
            const QString href = fragment.charFormat().anchorHref();
            if (fragment.charFormat().isAnchor() && !href.isEmpty() && href != fragment.text())
                line += QStringLiteral(" (%1)").arg(href);
        }
        lines << line;
    }
    QString text = lines.join(QLatin1Char('\n'));
    // Qt keeps a <br> as a line separator inside one block, so the join above does not cover it.
    text.replace(QChar::LineSeparator, QLatin1Char('\n')).replace(QChar::Nbsp, QLatin1Char(' '));
    return text;
}

bool DesktopFacebookExtension::desktopOpensMailto()
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return true;
#else
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return false;
    QProcess query;
    query.start(xdgMime,
        { QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/mailto") });
    // A timeout counts as no mail program. The short wait after kill() lets the process end before
    // its QProcess is destroyed.
    if (!query.waitForFinished(2000)) {
        query.kill();
        query.waitForFinished(500);
        return false;
    }
    return query.exitCode() == 0 && !query.readAllStandardOutput().trimmed().isEmpty();
#endif
}

} // namespace platform::extensions
