/*
 * Checks in what order InitialScreenModel acts at start-up, by letting bus events and the deep
 * link service append to one shared list of strings. The listeners write the event type, then the
 * screen id if there is one, then the notification record the model holds at that moment.
 * Comparing the whole list makes an extra, lost or swapped step fail the test.
 */
#include "ModelFixture.h"

#include "dravik/controller/event/ShowScreenEvent.h"
#include "dravik/model/InitialScreenModel.h"

using namespace dravik;

namespace {

const QString FOREGROUND = QStringLiteral("FOREGROUND_NOTIFICATION");

// Writes its start into the same sequence as the bus events, to check the order.
class FakeDeepLinkService : public IDeepLinkService {
public:
    explicit FakeDeepLinkService(QStringList& sequence)
        : _sequence(sequence)
    {
    }
    void init() override { _sequence.append("deep links started"); }
    void setUserId(const QString&) override { }
    void logout() override { }

private:
    QStringList& _sequence;
};

} // namespace

class InitialScreenModelTest : public ModelFixture {
protected:
    InitialScreenModelTest()
    {
        injector.mapValue<IDeepLinkService>(std::make_shared<FakeDeepLinkService>(sequence));
        for (const QString& type : { ShowScreenEvent::HIDE_SPLASH, ShowScreenEvent::SHOW, FOREGROUND }) {
            // The lambda reads model only when an event arrives, so it can be registered before
            // model is set. Nothing may dispatch these types until the assignment below has run.
            bus->addEventListener(type, [this](const platform::mvc::EventPtr& e) {
                received.push_back(e);
                QString entry = e->type();
                if (auto show = std::dynamic_pointer_cast<ShowScreenEvent>(e); show && !show->screenId().isEmpty())
                    entry += " " + show->screenId();
                // Read during dispatch, so the entry proves the record still exists then: item B03
                // gives "FOREGROUND_NOTIFICATION PUSH_TYPE_ITEM B03".
                if (model->pushNotificationVO)
                    entry += " " + model->pushNotificationVO->type + " " + model->pushNotificationVO->itemID;
                sequence.append(entry);
            });
        }
        model = std::make_unique<InitialScreenModel>(injector);
    }

    void notify(const char* itemId)
    {
        model->setPushNotificationEvent(std::make_shared<platform::mvc::Event>(FOREGROUND),
            QJsonObject { { "ITEM_ID", itemId } }, "New in", "See it");
    }

    QStringList sequence;
    std::unique_ptr<InitialScreenModel> model;
};

TEST_F(InitialScreenModelTest, WithoutANotificationHomeIsShownThenDeepLinksStart)
{
    model->dispatchInitialScreenEvent();
    EXPECT_EQ(sequence, (QStringList { "HIDE_SPLASH", "SHOW Home", "deep links started" }));
    // The splash event is also a ShowScreenEvent but has no screen id, which is why its entry is
    // the bare type.
    const auto splash = std::dynamic_pointer_cast<ShowScreenEvent>(received[0]);
    ASSERT_TRUE(splash);
    EXPECT_TRUE(splash->screenId().isEmpty());
    EXPECT_TRUE(splash->screenTitle().isEmpty());
}

TEST_F(InitialScreenModelTest, ThePendingNotificationIsActedOnInsteadOfHome)
{
    // One notification is kept at a time: A17 and B02 are replaced by B03, and neither is sent
    // later.
    notify("A17");
    notify("B02");
    const platform::mvc::EventPtr pending = std::make_shared<platform::mvc::Event>(FOREGROUND);
    model->setPushNotificationEvent(pending, QJsonObject { { "ITEM_ID", "B03" } }, "New in", "See it");
    EXPECT_TRUE(model->hasPendingNotification());

    model->dispatchInitialScreenEvent();
    // The record is there while the notification's handlers run, and gone afterwards.
    EXPECT_EQ(sequence, (QStringList { "HIDE_SPLASH", "FOREGROUND_NOTIFICATION PUSH_TYPE_ITEM B03" }));
    ASSERT_EQ(received.size(), 2u);
    // The stored event object itself is dispatched, not a copy.
    EXPECT_EQ(received[1], pending);
    EXPECT_FALSE(model->pushNotificationVO);
    EXPECT_FALSE(model->hasPendingNotification());

    // A later notification is kept, and nothing acts on it.
    notify("C04");
    EXPECT_TRUE(model->hasPendingNotification());
    EXPECT_EQ(received.size(), 2u);
}
