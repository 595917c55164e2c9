#pragma once

#include "platform/mvc/Event.h"

namespace dravik {

// A share request; stored as a pending action and sent again.
class ShareEvent : public platform::mvc::Event {
public:
    static inline const QString ITEM_SHARE_TAPPED = QStringLiteral("ITEM_SHARE_TAPPED");
    static inline const QString EMAIL_SHARE = QStringLiteral("EMAIL_SHARE");
    static inline const QString FACEBOOK_SHARE = QStringLiteral("FACEBOOK_SHARE");

    explicit ShareEvent(const QString& type, const QString& itemID = QStringLiteral(""),
        const QString& url = QStringLiteral(""), const QString& title = QStringLiteral(""))
        : Event(type)
        , _itemID(itemID)
        , _url(url)
        , _title(title)
    {
    }

    const QString& itemID() const { return _itemID; }
    const QString& url() const { return _url; }
    const QString& title() const { return _title; }

    // A new event built from the type and payload, as its sender builds one.
    platform::mvc::EventPtr clone() const override;
    QString toString() const override;

private:
    QString _itemID;
    QString _url;
    QString _title;
};

} // namespace dravik
