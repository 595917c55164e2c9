#pragma once

#include "platform/extensions/FacebookExtension.h"

#include <QUrl>

#include <functional>

namespace platform::extensions {

// The extension on a desktop. No Facebook app runs here: Facebook reports itself unsupported and
// its calls do nothing. Mail goes to the desktop's mail program through a "mailto:" address with
// the subject and the body as plain text (an HTML body is turned into text, links keeping their
// address); it is possible when the desktop has a program for such addresses.
class DesktopFacebookExtension : public FacebookExtension {
public:
    // Whether the desktop opens "mailto:" addresses; by default asked of the desktop once.
    using MailProbe = std::function<bool()>;

    explicit DesktopFacebookExtension(MailProbe probe = {});

    bool isSupported() const override { return true; }
    bool isFacebookSupported() const override { return false; }
    void initFacebook(const QString&, const QString&) override { }
    bool isSessionOpen() const override { return false; }
    QString accessToken() const override { return {}; }
    void openSessionWithReadPermissions(const QStringList&) override { }
    void requestMyProfile(const QStringList&) override { }
    void graphRequest(const QString&, const QString&, const QVariantMap&) override { }
    void closeSessionAndClearTokenInformation() override { }
    void refreshSessionPermissions() override { }
    void shareLinkDialog(const QString&, const QString&, const QString&, const QString&) override { }
    void requestDialog(const QString&, const QString&) override { }

    bool canSendMail() const override;
    void sendMail(
        const QString& subject, const QString& recipients, const QString& body, bool isHtml) override;

    // The "mailto:" address for a message.
    static QUrl mailtoUrl(const QString& subject, const QString& recipients, const QString& plainBody);
    // The text of an HTML body: line breaks kept, entities read, each link followed by its address.
    static QString plainTextOf(const QString& html);
    // Asks the desktop whether a program takes "mailto:" addresses.
    static bool desktopOpensMailto();

private:
    MailProbe _probe;
    mutable int _canSend = -1; // asked once: -1 not yet, else 0 or 1
};

} // namespace platform::extensions
