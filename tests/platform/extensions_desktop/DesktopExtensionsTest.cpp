#include "support/EventLoopWait.h"
#include "support/LogCapture.h"

#include "platform/extensions/DeepLinkExtension.h"
#include "platform/extensions/DesktopFacebookExtension.h"
#include "platform/extensions/LaunchOptions.h"
#include "platform/extensions/PushExtension.h"
#include "platform/runtime/UrlOpener.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace platform::extensions;

namespace {

// Every test starts with the extensions as a fresh run has them, and sees what would be opened.
class DesktopExtensionsTest : public ::testing::Test {
protected:
    DesktopExtensionsTest()
    {
        PushExtension::reset();
        DeepLinkExtension::reset();
        // Returning true tells the caller that the address was opened, while it only lands in the
        // list and no mail program starts.
        platform::runtime::UrlOpener::setHandler([this](const QUrl& url) {
            opened << url;
            return true;
        });
    }
    ~DesktopExtensionsTest() override
    {
        // The handler refers to this fixture, so it has to go before the fixture's lists do.
        platform::runtime::UrlOpener::setHandler({});
        PushExtension::reset();
        DeepLinkExtension::reset();
    }

    // Records the events of these types on a dispatcher.
    void record(const std::shared_ptr<platform::mvc::EventDispatcher>& events, const QStringList& types)
    {
        // All recorders append to the same list, whichever dispatcher they listen to, so an index
        // in it is the order of arrival over the whole test.
        for (const QString& type : types)
            events->addEventListener(type, [this](const platform::mvc::EventPtr& e) { seen << e; });
    }
    QStringList seenTypes() const
    {
        QStringList out;
        for (const auto& e : seen)
            out << e->type();
        return out;
    }

    QList<QUrl> opened;
    QList<platform::mvc::EventPtr> seen;
};

TEST_F(DesktopExtensionsTest, FacebookIsNotSupportedOnADesktop)
{
    // The function passed in answers whether mail can be sent. The extension counts as supported,
    // though Facebook itself does not.
    DesktopFacebookExtension extension([] { return true; });
    EXPECT_TRUE(extension.isSupported());
    EXPECT_FALSE(extension.isFacebookSupported());
    EXPECT_FALSE(extension.isSessionOpen());
    record(extension.events(), { FacebookExtensionEvent::LOGGED_IN, FacebookExtensionEvent::LOGIN_FAILED });
    extension.initFacebook("100000000000001", "");
    extension.openSessionWithReadPermissions({ "public_profile", "email" });
    // Events may come late, so an empty list means something only after the loop has run for a
    // while. Neither a login nor a failed login may be reported.
    eventloop::pumpFor(20);
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_FALSE(extension.isSessionOpen());
}

TEST_F(DesktopExtensionsTest, TheExtensionIsThereOnceCreated)
{
    // The fixture does not reset this extension, so the test clears it first and again at the end.
    FacebookExtension::destroy();
    EXPECT_EQ(FacebookExtension::instance(), nullptr);
    FacebookExtension::create();
    FacebookExtension* first = FacebookExtension::instance();
    ASSERT_NE(first, nullptr);
    // A second create() keeps the existing instance, so pointers already handed out stay valid.
    FacebookExtension::create();
    EXPECT_EQ(FacebookExtension::instance(), first);
    FacebookExtension::destroy();
    EXPECT_EQ(FacebookExtension::instance(), nullptr);
}

TEST_F(DesktopExtensionsTest, MailOpensAMailtoAddressWithThePlainText)
{
    int asked = 0;
    DesktopFacebookExtension extension([&] {
        ++asked;
        return true;
    });
    ASSERT_TRUE(extension.canSendMail());
    // The subject has an ampersand, which must be encoded in the address or it would end the
    // subject early. The body mixes a line break, entities and a link, and the last argument marks
    // it as HTML.
    extension.sendMail("Parvel & co", "",
        "Look<br>Ring &lt;18k&gt; <a href=\"https://x.test/a?b=1&amp;c=2\">here</a>", true);
    ASSERT_EQ(opened.size(), 1);
    const QUrl url = opened.first();
    EXPECT_EQ(url.scheme(), "mailto");
    EXPECT_EQ(url.path(), "");
    // The query is taken fully encoded so that the ampersand in the subject is not mistaken for
    // the separator between two items. Decoding happens afterwards, value by value.
    const QUrlQuery query(url.query(QUrl::FullyEncoded));
    EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), "Parvel & co");
    // The break becomes \r\n in the mail, where the plain text conversion alone gives \n. The link
    // keeps its text and has its address in brackets, with &amp; turned back into &.
    EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded),
        "Look\r\nRing <18k> here (https://x.test/a?b=1&c=2)");
    EXPECT_TRUE(extension.canSendMail());
    // The answer is asked for once and then reused: two calls of canSendMail() and one sendMail()
    // make a single question.
    EXPECT_EQ(asked, 1);
}

TEST_F(DesktopExtensionsTest, WithoutAMailProgramNothingOpens)
{
    DesktopFacebookExtension extension([] { return false; });
    EXPECT_FALSE(extension.canSendMail());
    // sendMail() has to respect the same answer as canSendMail(), even for a caller that did not
    // ask first.
    extension.sendMail("Parvel", "", "text", false);
    EXPECT_TRUE(opened.isEmpty());
}

// One conversion: the HTML given and the exact text expected, spaces included.
struct PlainTextCase {
    const char* name;
    QString html;
    QString text;
};

TEST_F(DesktopExtensionsTest, HtmlBodiesBecomeText)
{
    // A link whose text is already its address is written once, not twice. For a script the
    // content goes along with the tags, while bold text stays, which leaves "bold " with its
    // space.
    const std::vector<PlainTextCase> cases {
        { "plain", "Check it", "Check it" },
        { "line breaks", "a<br>b<br/>c", "a\nb\nc" },
        { "entities", "&quot;x&quot; &amp; &lt;y&gt;", "\"x\" & <y>" },
        { "a link", "See <a href=\"http://p.test/1.jpg\">here</a>", "See here (http://p.test/1.jpg)" },
        { "a link that is its own text", "<a href=\"http://p.test\">http://p.test</a>", "http://p.test" },
        { "markup dropped", "<b>bold</b> <script>x()</script>", "bold " },
    };
    for (const PlainTextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DesktopFacebookExtension::plainTextOf(c.html), c.text);
    }
}

// The title, alert and payload are compared only where valid is true; for the other cases they
// stay empty.
struct PushJsonCase {
    const char* name;
    QByteArray json;
    bool valid;
    QString title;
    QString alert;
    QJsonObject payload;
};

TEST_F(DesktopExtensionsTest, PushNotificationsReadFromJson)
{
    // An object with none of the known keys is itself taken as the payload, as with CATEGORY_ID.
    // Once a title is there, a missing payload means an empty one. JSON that is not an object,
    // such as [1], is refused just like text that is no JSON.
    const std::vector<PushJsonCase> cases {
        { "all parts", R"({"title":"Parvel","alert":"Tap to see","payload":{"ITEM_ID":42}})", true, "Parvel",
            "Tap to see", QJsonObject { { "ITEM_ID", 42 } } },
        { "the payload alone", R"({"CATEGORY_ID":"c1"})", true, "", "",
            QJsonObject { { "CATEGORY_ID", "c1" } } },
        { "no payload", R"({"title":"Parvel"})", true, "Parvel", "", {} },
        { "an empty object", "{}", true, "", "", {} },
        { "an array", "[1]", false, "", "", {} },
        { "no JSON", "not json", false, "", "", {} },
    };
    for (const PushJsonCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto n = PushNotification::fromJson(c.json);
        // This has to be an assertion, since the value is read below and a wrong answer would
        // leave nothing to read.
        ASSERT_EQ(n.has_value(), c.valid);
        if (!n)
            continue;
        EXPECT_EQ(n->title, c.title);
        EXPECT_EQ(n->alert, c.alert);
        EXPECT_EQ(n->payload, c.payload);
    }
}

TEST_F(DesktopExtensionsTest, PushReportsWhatOpenedTheAppThenRegisters)
{
    // Both notifications arrive before there is a connection, as they do when one opened the app.
    // They must be kept, in this order, until somebody connects.
    PushExtension::deliver({ "Parvel", "first", QJsonObject { { "ITEM_ID", "A17" } } });
    PushExtension::deliver({ "Parvel", "second", {} });
    const auto connection
        = PushExtension::connect("00000000-0000-4000-8000-000000000001", "000000000001", false);
    ASSERT_TRUE(connection);
    // While a connection exists, connect() returns it, even with other arguments.
    EXPECT_EQ(PushExtension::connect("x", "y", false), connection);
    record(connection->events(),
        { PushExtensionEvent::FOREGROUND_NOTIFICATION, PushExtensionEvent::RESUMED_FROM_NOTIFICATION,
            PushExtensionEvent::TOKEN_REGISTERED });
    EXPECT_TRUE(seen.isEmpty()); // later, not inside connect()
    ASSERT_TRUE(eventloop::waitUntil([&] { return seen.size() == 3; }));
    // The waiting notifications come before the registration, so a listener knows what opened the
    // app by the time the token arrives.
    EXPECT_EQ(seenTypes(),
        QStringList({ "RESUMED_FROM_NOTIFICATION", "RESUMED_FROM_NOTIFICATION", "TOKEN_REGISTERED" }));
    const auto first = std::dynamic_pointer_cast<PushExtensionEvent>(seen.at(0));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->alert(), "first");
    EXPECT_EQ(first->customPayload().value("ITEM_ID").toString(), "A17");

    // Once registered, a notification is reported at once.
    PushExtension::deliver({ "Parvel", "now", {} }, true);
    // There is no waiting here: the event is already in the list when deliver() returns. Passing
    // true makes it a foreground notification.
    ASSERT_EQ(seen.size(), 4);
    EXPECT_EQ(seen.at(3)->type(), "FOREGROUND_NOTIFICATION");
    // A clone must keep its own type and its data; one made by the base class would fail this cast
    // and lose the alert.
    const auto copy = std::dynamic_pointer_cast<PushExtensionEvent>(seen.at(3)->clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->alert(), "now");
}

TEST_F(DesktopExtensionsTest, PushTagsAreKeptPerRequest)
{
    const auto connection = PushExtension::connect("a", "k", false);
    connection->sendTags({ { "VERSION", "0.3.2" } });
    connection->sendTags({ { "FB_ID", "9" }, { "EMAIL", "a@x.test" } });
    connection->deleteTags({ "FB_ID" });
    connection->sendTags({});
    // Four calls make three requests, because sending an empty set of tags adds none.
    ASSERT_EQ(connection->requests().size(), 3);
    EXPECT_EQ(connection->requests().at(1).sent.size(), 2);
    EXPECT_EQ(connection->requests().at(2).deleted, QStringList({ "FB_ID" }));
    // The tags are what remains after all requests: both sends are merged and FB_ID is taken out
    // again.
    EXPECT_EQ(connection->tags(), QVariantMap({ { "VERSION", "0.3.2" }, { "EMAIL", "a@x.test" } }));
}

TEST_F(DesktopExtensionsTest, ADeviceWithoutPushGivesNoConnection)
{
    // Each of the two flags is switched off in turn, and either one alone is enough to prevent a
    // connection.
    PushExtension::setDeviceSupport(true, false);
    EXPECT_FALSE(PushExtension::connect("a", "k", false));
    PushExtension::setDeviceSupport(false, true);
    EXPECT_FALSE(PushExtension::connect("a", "k", false));
    EXPECT_FALSE(PushExtension::connection());
}

TEST_F(DesktopExtensionsTest, OneDeepLinkSessionAtATime)
{
    auto session = DeepLinkExtension::createSession();
    ASSERT_TRUE(session);
    EXPECT_EQ(DeepLinkExtension::session(), session);
    EXPECT_THROW(DeepLinkExtension::createSession(), DeepLinkError);
    // The caller owns the session. Letting go of the last pointer ends it, which is what makes
    // room for the next.
    session.reset();
    // This session is not kept and is gone at the end of the statement. The next throw therefore
    // comes from the extension being unavailable, not from a session still open.
    EXPECT_TRUE(DeepLinkExtension::createSession());
    DeepLinkExtension::setAvailable(false);
    EXPECT_THROW(DeepLinkExtension::createSession(), DeepLinkError);
}

TEST_F(DesktopExtensionsTest, ALinkIsReportedOnce)
{
    // The link is handed over before any session exists, as at launch, and waits for the first
    // start().
    DeepLinkExtension::handLinkData(R"({"actionID":"open_item","actionData":"A17"})");
    auto session = DeepLinkExtension::createSession();
    record(
        session->events(), { DeepLinkExtensionEvent::START_SUCCEEDED, DeepLinkExtensionEvent::START_FAILED });
    session->setIdentity("p1");
    EXPECT_EQ(session->identity(), "p1");
    session->logout();
    EXPECT_TRUE(session->identity().isEmpty());

    session->start();
    // start() only schedules its report, so a caller may add listeners right after it.
    EXPECT_TRUE(seen.isEmpty());
    ASSERT_TRUE(eventloop::waitUntil([&] { return seen.size() == 1; }));
    EXPECT_EQ(std::static_pointer_cast<DeepLinkExtensionEvent>(seen.at(0))->data,
        R"({"actionID":"open_item","actionData":"A17"})");

    // A start without a link reports none; one handed over while running comes as a restart would.
    session->start();
    ASSERT_TRUE(eventloop::waitUntil([&] { return seen.size() == 2; }));
    // The first start used up the link, so this one succeeds with an empty object instead of
    // reporting the link again.
    EXPECT_EQ(std::static_pointer_cast<DeepLinkExtensionEvent>(seen.at(1))->data, "{}");
    DeepLinkExtension::handLinkData("later");
    ASSERT_TRUE(eventloop::waitUntil([&] { return seen.size() == 3; }));
    EXPECT_EQ(std::static_pointer_cast<DeepLinkExtensionEvent>(seen.at(2))->data, "later");
    // A little more time lets a repeated report show itself before the count is checked again.
    eventloop::pumpFor(20);
    EXPECT_EQ(seen.size(), 3);
}

TEST_F(DesktopExtensionsTest, TheCommandLineHandsOverPushesAndLinks)
{
    LogCapture log;
    // Both spellings are covered, with the value as the next argument or after an equals sign. Two
    // of the arguments are bad, "oops" being no JSON and the last --push having no value. Each
    // gives a warning and is skipped, and the arguments around them still count.
    LaunchOptions::apply({ "parvel", "--device", "iphone5", "--push", R"({"payload":{"ITEM_ID":"A17"}})",
        R"(--push={"CATEGORY_ID":"c1"})", "--push", "oops", "--deep-link",
        R"({"actionID":"open_collection","actionData":"17|Summer"})", "--push" });
    EXPECT_EQ(log.count(platform::logging::Level::Warn), 2);

    const auto connection = PushExtension::connect("a", "k", false);
    // Only this type is recorded, so the registration that follows does not count towards the two
    // events awaited.
    record(connection->events(), { PushExtensionEvent::RESUMED_FROM_NOTIFICATION });
    ASSERT_TRUE(eventloop::waitUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(
        std::static_pointer_cast<PushExtensionEvent>(seen.at(0))->customPayload().value("ITEM_ID"), "A17");
    EXPECT_EQ(
        std::static_pointer_cast<PushExtensionEvent>(seen.at(1))->customPayload().value("CATEGORY_ID"), "c1");

    auto session = DeepLinkExtension::createSession();
    record(session->events(), { DeepLinkExtensionEvent::START_SUCCEEDED });
    session->start();
    ASSERT_TRUE(eventloop::waitUntil([&] { return seen.size() == 3; }));
    // The link's data arrives as it was written on the command line, at index 2 because the pushes
    // are already in the same list.
    EXPECT_EQ(std::static_pointer_cast<DeepLinkExtensionEvent>(seen.at(2))->data,
        R"({"actionID":"open_collection","actionData":"17|Summer"})");
}

} // namespace
