#include "support/StandinFixture.h"
#include "support/StandinHttp.h"

#include "standin/Backend.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Compact output never comes out empty, even for an empty object, so a body built here always
// makes call() send a JSON content type.
QByteArray json(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The profile a guest brings to a login. Its name and e-mail are compared later to tell a player
// built from the guest, such as Nia, from one that existed before.
const QJsonObject GuestValues{{"email", "new@example.test"}, {"name", "Nia"}, {"facebookId", ""}, {"acceptsPromotions", true}};

// GoogleTest builds a new object of this class for each test, so accounts and sessions made
// through one test's server member are not handed on to the next test.
class BackendTest : public ::testing::Test {
protected:
    // The path is joined directly to the base URL, so it must not start with a slash. The content
    // type is left empty when there is no body, as for a GET, and extra headers such as a session
    // token follow the usual ones.
    StandinHttpReply call(const QByteArray& method, const QString& path, const QByteArray& body = {},
                          QList<QPair<QByteArray, QByteArray>> extra = {})
    {
        return standinHttp(method, standin.backendBaseUrl() + path, body, body.isEmpty() ? QByteArray() : "application/json",
                           standin.backendHeaders() + extra);
    }
    // With recheck false an unknown address is registered, with recheck true it is only looked up.
    // The guest id matters on registering, because the new account takes it over as its player id.
    StandinHttpReply emailLogin(const QString& email, const QString& password, bool recheck, const QString& guestId = "g1")
    {
        return call("POST", "login/email",
                    json({{"email", email}, {"password", password}, {"recheck", recheck}, {"guestId", guestId},
                          {"guest", GuestValues}}));
    }
    // The shared guest values have a blank facebookId. The insert replaces it in a copy, so the
    // guest sent along always names the same key as the login itself.
    StandinHttpReply keyLogin(const QString& key, const QString& token, const QString& guestId = "g2")
    {
        QJsonObject guest = GuestValues;
        guest.insert("facebookId", key);
        return call("POST", "login/key", json({{"key", key}, {"token", token}, {"guestId", guestId}, {"guest", guest}}));
    }

    StandinFixture standin;
};

TEST_F(BackendTest, EveryCallMustCarryTheAppIdAndClientKey)
{
    // This record exists, so a status other than 200 for it comes from the header check and not
    // from the path.
    const QString url = standin.backendBaseUrl() + "records/FloxConfig/flox_config";
    EXPECT_EQ(standinHttp("GET", url).status, 401);
    // Each of these two requests has one correct header and one wrong one, which shows that
    // neither the id nor the key is enough alone.
    EXPECT_EQ(standinHttp("GET", url, {}, {}, {{"X-App-Id", standin.appId().toUtf8()}, {"X-Client-Key", "WRONGCLIENTKEY00"}}).status, 401);
    EXPECT_EQ(standinHttp("GET", url, {}, {}, {{"X-App-Id", "OTHERAPP00000000"}, {"X-Client-Key", standin.clientKey().toUtf8()}}).status, 401);
    EXPECT_EQ(call("GET", "records/FloxConfig/flox_config").status, 200);
    // With correct headers an unknown path gives 404 instead of 401, so the header check has been
    // passed by then.
    EXPECT_EQ(call("GET", "nothing").status, 404);
    EXPECT_EQ(standinHttp("POST", standin.origin() + "/backend", "{}", "application/json", standin.backendHeaders()).status, 404);
    // The client key never reaches the log.
    EXPECT_EQ(standin.requests().last().header("X-Client-Key"), "REDACTED");
}

// One login in a sequence, with the answer expected at that point. The flag confirmationSent is
// compared only when the login is refused.
struct EmailStep {
    const char* name;
    QString email;
    QString password;
    bool recheck;
    int status;
    bool confirmationSent;
};

TEST_F(BackendTest, EmailAccountsNeedConfirming)
{
    // The order matters: the first row creates the account that the next three use. A re-check of
    // it gives 403 without a mail, while registering again with the same password gives 403 and
    // sends another.
    const std::vector<EmailStep> beforeConfirming{
        {"a new address is created and confirmation sent", "new@example.test", "pw-new", false, 403, true},
        {"its re-check before confirming fails", "new@example.test", "pw-new", true, 403, false},
        {"registering again sends the confirmation again", "new@example.test", "pw-new", false, 403, true},
        {"a wrong password", "new@example.test", "nope", false, 401, false},
        {"an unknown address at a re-check", "ghost@example.test", "pw", true, 401, false},
        {"a confirmed account", "asha@example.test", "secret1", false, 200, false},
        {"a confirmed account, wrong password", "asha@example.test", "secret2", false, 401, false},
        {"a pending sample account", "pending@example.test", "secret2", false, 403, true},
    };
    for (const EmailStep& step : beforeConfirming) {
        SCOPED_TRACE(step.name);
        const StandinHttpReply reply = emailLogin(step.email, step.password, step.recheck);
        EXPECT_EQ(reply.status, step.status) << reply.body.constData();
        if (step.status != 200) {
            // A reply without this field reads as false, so a plain 401 satisfies the rows that
            // expect no confirmation.
            EXPECT_EQ(reply.json().object().value("confirmationSent").toBool(), step.confirmationSent);
        }
    }
    // One entry for each row marked true, in row order: the first, the third and the last.
    EXPECT_EQ(standin.server().backend().confirmationsSent(),
              (QStringList{"new@example.test", "new@example.test", "pending@example.test"}));
    // The pending account kept the guest's id and values, and is still a guest.
    const std::optional<QJsonObject> pending = standin.server().backend().player("g1");
    // Stops here if there is no such player, because the optional is dereferenced next.
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->value("authType").toString(), "guest");
    EXPECT_EQ(pending->value("name").toString(), "Nia");

    // Confirming reports whether the address has an account. The ghost address was only ever used
    // in a re-check, which must not have created one.
    ASSERT_TRUE(standin.confirmEmail("new@example.test"));
    EXPECT_FALSE(standin.confirmEmail("ghost@example.test"));
    // The same re-check that gave 403 above now succeeds. The player keeps the id g1 it had as a
    // guest, and only now does its authType change from guest to email.
    const QJsonObject confirmed = emailLogin("new@example.test", "pw-new", true).json().object();
    const QJsonObject player = confirmed.value("player").toObject();
    EXPECT_EQ(player.value("id").toString(), "g1");
    EXPECT_EQ(player.value("authType").toString(), "email");
    EXPECT_EQ(player.value("email").toString(), "new@example.test");
    EXPECT_FALSE(confirmed.value("sessionToken").toString().isEmpty());

    // An existing account is not merged with the guest. The request brings id g9 and the name Nia,
    // but the reply has the account's own id and name.
    const QJsonObject asha = emailLogin("asha@example.test", "secret1", false, "g9").json().object().value("player").toObject();
    EXPECT_EQ(asha.value("id").toString(), "a5a0a5a0a5a0a5a0a5a0a001");
    EXPECT_EQ(asha.value("name").toString(), "Asha");
    EXPECT_EQ(asha.value("facebookId").toString(), "");
}

// One key login. The key and the id its token was issued for are separate fields, so that a row
// can make them disagree.
struct KeyCase {
    const char* name;
    QString key;
    QString tokenFor; // the id the token was issued for; empty sends no valid token
    int status;
    QString email; // of the player given back
};

TEST_F(BackendTest, KeyLoginsNeedATokenIssuedForThatKey)
{
    const std::vector<KeyCase> cases{
        {"a known key", "100000000000001", "100000000000001", 200, "ravi@example.test"},
        {"a known key without e-mail", "100000000000002", "100000000000002", 200, ""},
        {"a new key takes the guest's values", "100000000000777", "100000000000777", 200, "new@example.test"},
        {"a key on the failing list", "100000000000999", "100000000000999", 401, ""},
        {"a token issued for another id", "100000000000001", "100000000000002", 401, ""},
        {"a made-up token", "100000000000001", "", 401, ""},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The made-up token is still sent as a field, so the request is well formed and fails with
        // 401. Leaving the token out altogether gives 400, as checked after the loop.
        const QString token = c.tokenFor.isEmpty() ? QStringLiteral("00ff") : standin.facebookToken(c.tokenFor);
        const StandinHttpReply reply = keyLogin(c.key, token);
        EXPECT_EQ(reply.status, c.status) << reply.body.constData();
        if (c.status != 200)
            continue;
        const QJsonObject player = reply.json().object().value("player").toObject();
        EXPECT_EQ(player.value("authType").toString(), "key");
        EXPECT_EQ(player.value("facebookId").toString(), c.key);
        EXPECT_EQ(player.value("email").toString(), c.email);
    }
    // All rows use the default guest id g2. It ends up with the new key, and the refused logins
    // that came after have not changed it.
    EXPECT_EQ(standin.server().backend().player("g2")->value("facebookId").toString(), "100000000000777");
    EXPECT_EQ(call("POST", "login/key", json({{"key", "100000000000001"}})).status, 400);
    for (const standin::LoggedRequest& entry : standin.requestsTo("/backend/login")) {
        EXPECT_FALSE(entry.body.contains(standin.facebookToken("100000000000001").toUtf8()));
    }
}

// One save and the session it is sent with. The body holds only the fields to be changed.
struct SaveCase {
    const char* name;
    QString id;
    QJsonObject body;
    const char* session; // "" none, "guest" the guest's own, "account" Asha's
    int status;
};

TEST_F(BackendTest, PlayerSavesNeverCarryAPasswordAndEveryKnownPlayerNeedsItsSession)
{
    // Asha's session is needed from the start. The guest's is added by the loop from the first
    // save that succeeds, and later successful saves do not replace it.
    QHash<QString, QString> sessions{
        {"account", emailLogin("asha@example.test", "secret1", false).json().object().value("sessionToken").toString()}};
    const QString asha = "a5a0a5a0a5a0a5a0a5a0a001";
    // The first row must create guest01, since the rows after it test access to an existing
    // player. Password keys are refused whatever their case or surrounding text, so User_PassWord
    // gives 400 just like password.
    const std::vector<SaveCase> cases{
        {"a new guest", "guest01", {{"authType", "guest"}, {"email", "x@example.test"}, {"acceptsPromotions", true}}, "", 200},
        {"the guest without its session", "guest01", {{"name", "Mallory"}}, "", 401},
        {"the guest with another player's session", "guest01", {{"name", "Mallory"}}, "account", 401},
        {"the guest with its session", "guest01", {{"name", "Xia"}}, "guest", 200},
        {"a password", "guest01", {{"email", "x@example.test"}, {"password", "pw"}}, "guest", 400},
        {"a password spelt otherwise", "guest01", {{"User_PassWord", "pw"}}, "guest", 400},
        {"an unknown key", "guest01", {{"nickname", "x"}}, "guest", 400},
        {"a wrong type", "guest01", {{"acceptsPromotions", "yes"}}, "guest", 400},
        {"another id in the body", "guest01", {{"id", "guest02"}}, "guest", 400},
        {"an id that is no single segment", "a b", {{"name", "x"}}, "", 400},
        {"an account without its session", asha, {{"name", "Mallory"}}, "", 401},
        {"an account with its session", asha, {{"name", "Asha R"}}, "account", 200},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        QList<QPair<QByteArray, QByteArray>> extra;
        if (*c.session)
            extra.append({"X-Session-Token", sessions.value(c.session).toUtf8()});
        // Encoding turns the id "a b" into a%20b, so the URL itself is valid and the 400 is the
        // server's verdict on the id.
        const StandinHttpReply reply
            = call("PUT", "players/" + QString::fromLatin1(QUrl::toPercentEncoding(c.id)), json(c.body), extra);
        EXPECT_EQ(reply.status, c.status) << reply.body.constData();
        // Saving a new id makes it a guest whose session only the saver has.
        if (!sessions.contains("guest") && reply.status == 200)
            sessions.insert("guest", reply.json().object().value("sessionToken").toString());
    }
    EXPECT_FALSE(sessions.value("guest").isEmpty());
    // A save changes the given fields and keeps the others: the e-mail is from the first save, the
    // name from the later one. The refused saves left nothing, so the name is not Mallory and the
    // promotions flag is still true.
    const QJsonObject guest = *standin.server().backend().player("guest01");
    EXPECT_EQ(guest.value("email").toString(), "x@example.test");
    EXPECT_EQ(guest.value("name").toString(), "Xia");
    EXPECT_TRUE(guest.value("acceptsPromotions").toBool());
    EXPECT_EQ(standin.server().backend().player(asha)->value("name").toString(), "Asha R");
    // Relies on the last row of the table sending a session, because that save is the newest
    // request in the log.
    EXPECT_EQ(standin.requests().last().header("X-Session-Token"), "REDACTED");
}

// One record fetched in one variant. Status 0 together with failed means that no HTTP answer came
// at all.
struct RecordCase {
    const char* record;
    const char* variant;
    int status;
    bool failed;
    QStringList keys; // besides "id" and "accessRights"
};

TEST_F(BackendTest, RecordsComeInTheChosenVariant)
{
    // Must stay in alphabetical order, because QJsonObject returns its keys sorted and the lists
    // are compared as a whole.
    const QStringList all{"about_text_content", "about_text_title", "android_min_version_to_force_update",
                          "android_min_version_to_update", "call_to_buy_number", "debug_base_url",
                          "ios_min_version_to_force_update", "ios_min_version_to_update", "item_order_cities",
                          "percentage_to_show_pop_up", "release_base_url"};
    // An empty key list skips the look at the body. That covers the error answers and also
    // "unreadable", which answers 200 with a body that does not parse.
    const std::vector<RecordCase> cases{
        {"flox_config", "default", 200, false, all},
        {"flox_config", "optional", 200, false, all},
        {"flox_config", "sparse", 200, false, {"call_to_buy_number"}},
        {"flox_config", "no-force", 200, false,
         {"android_min_version_to_update", "ios_min_version_to_update", "percentage_to_show_pop_up"}},
        {"flox_config", "fail", 500, false, {}},
        {"flox_config", "missing", 404, false, {}},
        {"flox_config", "unreadable", 200, false, {}},
        {"flox_config", "unreachable", 0, true, {}},
        {"faq_config", "default", 200, false, {"jsonData"}},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(std::string(c.record) + " " + c.variant);
        // Without the switch the request would be answered in the variant of the row before, so a
        // failure ends the test.
        ASSERT_TRUE(standin.server().backend().setRecordVariant(c.record, c.variant));
        const QString cls = QString(c.record) == "faq_config" ? "FAQConfig" : "FloxConfig";
        const StandinHttpReply reply = call("GET", "records/" + cls + "/" + c.record);
        EXPECT_EQ(reply.failed, c.failed);
        EXPECT_EQ(reply.status, c.status);
        if (c.keys.isEmpty())
            continue;
        // Taking out the two common fields leaves just the variant's own, so a surplus field fails
        // the comparison as well as a missing one.
        QJsonObject record = reply.json().object();
        EXPECT_EQ(record.take("id").toString(), c.record);
        EXPECT_EQ(record.take("accessRights").toString(), "r");
        EXPECT_EQ(record.keys(), c.keys);
    }
    // The loop left this record unreachable, so a variant has to be chosen again. The "optional"
    // one has the same keys as the default and is told apart by its values.
    EXPECT_TRUE(standin.setConfigVariant("optional"));
    const QJsonObject optional = call("GET", "records/FloxConfig/flox_config").json().object();
    EXPECT_EQ(optional.value("android_min_version_to_update").toString(), "0.3.2");
    EXPECT_EQ(optional.value("percentage_to_show_pop_up").toString(), "100");
    EXPECT_EQ(optional.value("release_base_url").toString(), standin.restBaseUrl());
    EXPECT_TRUE(standin.setConfigVariant("unreadable"));
    EXPECT_TRUE(call("GET", "records/FloxConfig/flox_config").json().isNull());

    // The FAQ record is still in the default variant from the last row, as the switches above
    // concern only the other record.
    const QJsonObject faq = call("GET", "records/FAQConfig/faq_config").json().object().value("jsonData").toObject();
    EXPECT_EQ(faq.value("blocks").toArray().size(), 2);
    EXPECT_EQ(call("GET", "records/FAQConfig/nothing").status, 404);

    // Other records are saved as they come, by a player with a session, and changed only by that
    // player; they never hold a password. The sample ones are read-only.
    const auto sessionOf = [&](const QString& email, const QString& password) {
        // Logs in and wraps the session token as a header list that can be passed straight to
        // call(). The account must be confirmed, otherwise the reply holds no token.
        return QList<QPair<QByteArray, QByteArray>>{
            {"X-Session-Token", emailLogin(email, password, false).json().object().value("sessionToken").toString().toUtf8()}};
    };
    const auto asha = sessionOf("asha@example.test", "secret1");
    // This sample account starts out pending and its login would give 403, so it is confirmed
    // before it can serve as the second player.
    ASSERT_TRUE(standin.confirmEmail("pending@example.test"));
    const auto other = sessionOf("pending@example.test", "secret2");
    // A POST leaves the choice of id to the server, and the reply is the only place to learn it.
    const QString id = call("POST", "records/ItemCallVO", R"({"item_id":"A17","email":""})", asha).json().object().value("id").toString();
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(call("GET", "records/ItemCallVO/" + id).json().object().value("item_id").toString(), "A17");
    EXPECT_EQ(call("POST", "records/ItemCallVO", R"({"item_id":"A17"})").status, 401);
    // A PUT to an unused id creates the record and makes Asha its owner. Another player's valid
    // session then gets 403, whereas no session at all gets 401.
    EXPECT_EQ(call("PUT", "records/ItemRequestVO/r1", R"({"item_id":"42"})", asha).status, 200);
    EXPECT_EQ(call("PUT", "records/ItemRequestVO/r1", R"({"item_id":"43"})", other).status, 403);
    // The password key sits inside a nested object and is spelt differently, so the search has to
    // go below the top level.
    EXPECT_EQ(call("PUT", "records/ItemRequestVO/r1", R"({"item_id":"42","login":{"PassWd":"x"}})", asha).status, 400);
    // Still 42, so the refused change to 43 was not stored.
    EXPECT_EQ(call("GET", "records/ItemRequestVO/r1").json().object().value("item_id").toString(), "42");
    EXPECT_EQ(call("PUT", "records/FloxConfig/flox_config", R"({"call_to_buy_number":"1"})", asha).status, 403);
    EXPECT_FALSE(standin.setFaqVariant("nope"));
    EXPECT_FALSE(standin.server().backend().setRecordVariant("nothing", "fail"));
}

// Builds its own servers instead of using the class above, since it needs two of them, one after
// the other, on the same database and log.
TEST(BackendStore, SecretsAreNeverStoredOrLoggedInTheClear)
{
    // Declared before the servers, so it is destroyed after them and the files exist for as long
    // as they are in use.
    QTemporaryDir dir;
    standin::StandinOptions options;
    options.databasePath = dir.filePath("backend.sqlite");
    options.logPath = dir.filePath("requests.log");
    QString token;
    {
        // The inner block ends this server before the second one opens the same files.
        StandinFixture standin(options);
        const auto headers = standin.backendHeaders();
        const QString base = standin.backendBaseUrl();
        const QByteArray login = json({{"email", "kim@example.test"}, {"password", "hunter2-kim"}, {"recheck", false},
                                       {"guestId", "kim01"}, {"guest", GuestValues}});
        EXPECT_EQ(standinHttp("POST", base + "login/email", login, "application/json", headers).status, 403);
        ASSERT_TRUE(standin.confirmEmail("kim@example.test"));
        token = standin.facebookToken("100000000000001");
        // Only sends a token through the server so that there is one to search for. The reply does
        // not matter.
        standinHttp("POST", base + "login/key", json({{"key", "100000000000001"}, {"token", token}}), "application/json", headers);
    }
    StandinFixture again(options); // the account and its confirmation are kept
    // No guest is sent this time, so the id kim01 in the reply can only come from what the first
    // server stored.
    const QByteArray login = json({{"email", "kim@example.test"}, {"password", "hunter2-kim"}, {"recheck", true}});
    const StandinHttpReply reply
        = standinHttp("POST", again.backendBaseUrl() + "login/email", login, "application/json", again.backendHeaders());
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.json().object().value("player").toObject().value("id").toString(), "kim01");
    const QByteArray session = reply.json().object().value("sessionToken").toString().toUtf8();

    // SQLite may keep recent changes in the -wal file before they reach the database, so that file
    // is searched too. It does not exist in every journal mode, hence the check that skips a
    // missing file.
    for (const QString& file : {options.databasePath, options.databasePath + "-wal", options.logPath}) {
        QFile f(file);
        if (!f.exists())
            continue;
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_FALSE(bytes.contains("hunter2-kim")) << qPrintable(file);
        EXPECT_FALSE(bytes.contains(token.toUtf8())) << qPrintable(file);
        EXPECT_FALSE(bytes.contains(session)) << qPrintable(file);
        EXPECT_FALSE(bytes.contains(again.clientKey().toUtf8())) << qPrintable(file);
    }
}

} // namespace
