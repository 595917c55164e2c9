#include "BackendFixture.h"

#include "support/LogCapture.h"
#include "support/StandinHttp.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <optional>

using platform::backend::BackendClient;
using platform::backend::MemorySecretStore;
using platform::backend::Player;
using platform::backend::ProtectedSecretStore;

namespace {

// The outcome of one login, once it came.
struct Outcome {
    // Both callbacks set this, so a wait also ends on a failed login; succeeded tells the two
    // apart.
    bool done = false;
    bool succeeded = false;
    BackendClient::Failure failure;

    // The returned callbacks hold a pointer to this Outcome, so it must stay in place until the
    // login has been answered.
    BackendClient::Succeeded onSuccess()
    {
        return [this] { done = succeeded = true; };
    }
    BackendClient::Failed onFailure()
    {
        return [this](const BackendClient::Failure& f) {
            done = true;
            failure = f;
        };
    }
    bool wait() { return standinWaitUntil([this] { return done; }); }
};

// A body that is not a JSON object comes back as an empty object, so a missing name reads as an
// empty string instead of stopping the test.
QJsonObject bodyOf(const standin::LoggedRequest& request)
{
    return QJsonDocument::fromJson(request.body).object();
}

TEST_F(BackendFixture, StartsAtOnceWithAGuestThatTheDeviceKeepsEvenOffline)
{
    const QString offline = closedBackendUrl();
    // No server can answer here, so the guest has to exist as soon as start returns; nothing is
    // waited for before the checks.
    auto first = startClient(offline);
    ASSERT_TRUE(first->currentPlayer());
    EXPECT_TRUE(first->currentPlayer()->isGuest());
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{24}$").match(first->currentPlayer()->id()).hasMatch());
    const QString id = first->currentPlayer()->id();
    // The id is copied before this, because the comparison must be with what the first run stored
    // and not with a live client.
    first.reset();

    auto second = startClient(offline);
    EXPECT_EQ(second->currentPlayer()->id(), id);
    EXPECT_TRUE(second->currentPlayer()->isGuest());
}

TEST_F(BackendFixture, OperationsBeforeStartDoNothing)
{
    // Built by hand because startClient would call start, and the state before that call is what
    // is tested.
    BackendClient client(secrets);
    client.setPlayerClass<TestPlayer>();
    Outcome outcome;
    client.loginWithEmail("asha@example.test", "secret1", false, outcome.onSuccess(), outcome.onFailure());
    // There is no current player yet, so a fresh one is queued; the count of 0 below shows that
    // the queue did not take it.
    client.queueSave(std::make_shared<TestPlayer>());
    EXPECT_FALSE(client.currentPlayer());
    EXPECT_EQ(client.pendingSaves(), 0);
    // Allows some time for a stray request to arrive; a look at the log right away would miss one
    // still on its way.
    EXPECT_FALSE(standin.waitForRequests(1, 200));
}

TEST_F(BackendFixture, KeepsASignedInPlayerAndItsSessionButNotItsPasswordAcrossRuns)
{
    auto client = startClient();
    Outcome login;
    client->loginWithEmail("asha@example.test", "secret1", false, login.onSuccess(), login.onFailure());
    ASSERT_TRUE(login.wait());
    ASSERT_TRUE(login.succeeded) << login.failure.error.toStdString();
    EXPECT_EQ(client->currentPlayer()->id(), "a5a0a5a0a5a0a5a0a5a0a001");
    EXPECT_EQ(client->currentPlayer()->authType(), "email");
    EXPECT_EQ(playerOf(*client)->name, "Asha");
    client.reset();

    // The second run gets a closed port, so the id, the type and the fields can only come from
    // what the device kept.
    auto again = startClient(closedBackendUrl());
    EXPECT_EQ(again->currentPlayer()->id(), "a5a0a5a0a5a0a5a0a5a0a001");
    EXPECT_EQ(again->currentPlayer()->authType(), "email");
    EXPECT_EQ(playerOf(*again)->email, "asha@example.test");
    bool ready = false;
    // Secrets are read by callback. Without this wait an empty secret could merely mean that it
    // had not been read yet.
    again->whenSecretsReady([&] { ready = true; });
    ASSERT_TRUE(standinWaitUntil([&] { return ready; }));
    // Once signed in, the session token is all the client needs.
    EXPECT_TRUE(again->currentPlayer()->secret().isEmpty());
    // The marker text separates three states: still the marker means no answer yet, an empty
    // optional means nothing is stored, and other text is a stored password.
    std::optional<QString> password = QString("unread");
    secrets->read(again->currentPlayer()->id() + "/password", [&](std::optional<QString> v) { password = v; });
    ASSERT_TRUE(standinWaitUntil([&] { return password != QString("unread"); }));
    EXPECT_FALSE(password.has_value());

    const QString onDevice = deviceFiles();
    // This match comes first to show that deviceFiles sees the stored player; otherwise the two
    // absences below would also hold for an empty folder.
    EXPECT_TRUE(onDevice.contains("asha@example.test"));
    EXPECT_FALSE(onDevice.contains("secret1"));
    EXPECT_FALSE(onDevice.contains("session", Qt::CaseInsensitive));
}

TEST_F(BackendFixture, AFailedLoginLeavesTheGuestAndSaysWhetherAConfirmationWasSent)
{
    struct Case {
        const char* what;
        const char* email;
        const char* password;
        // Passed on as the third argument of loginWithEmail. It decides whether a login for an
        // unconfirmed account sends a confirmation.
        bool recheck;
        int status;
        bool confirmationSent;
    };
    // The third and fourth rows use the same account and password and both end in 403; only
    // recheck differs, and confirmationSent goes from true to false with it.
    const Case cases[] = {
        { "wrong password", "asha@example.test", "wrong", false, 401, false },
        { "new address at sign-up", "new@example.test", "pw-new", false, 403, true },
        { "unconfirmed account at sign-up", "pending@example.test", "secret2", false, 403, true },
        { "unconfirmed account at the re-check", "pending@example.test", "secret2", true, 403, false },
        { "unknown address at the re-check", "nobody@example.test", "pw", true, 401, false },
    };
    // One client serves all rows, and the guest's id is taken once before them, so a row that
    // replaced the player would be caught even if the new player were a guest too.
    auto client = startClient();
    const QString guestId = client->currentPlayer()->id();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome outcome;
        client->loginWithEmail(c.email, c.password, c.recheck, outcome.onSuccess(), outcome.onFailure());
        ASSERT_TRUE(outcome.wait());
        EXPECT_FALSE(outcome.succeeded);
        EXPECT_EQ(outcome.failure.status, c.status);
        EXPECT_EQ(outcome.failure.confirmationSent, c.confirmationSent);
        EXPECT_EQ(client->currentPlayer()->id(), guestId);
        EXPECT_TRUE(client->currentPlayer()->isGuest());
    }
}

TEST_F(BackendFixture, ANewAccountTakesTheGuestsIdAndValues)
{
    auto client = startClient();
    // This is the client's own player, not a copy, so the values set below are the ones the
    // sign-up starts from. Holding the pointer also keeps the guest alive for the comparisons
    // after the client has moved on to another player.
    auto guest = playerOf(*client);
    guest->email = "new@example.test";
    guest->name = "Nila";
    guest->acceptsPromotions = true;
    Outcome signUp;
    client->loginWithEmail("new@example.test", "pw-new", false, signUp.onSuccess(), signUp.onFailure());
    ASSERT_TRUE(signUp.wait());
    // A sign-up ends in the failure callback even when all goes well, because the account still
    // has to be confirmed; this flag marks the expected outcome.
    ASSERT_TRUE(signUp.failure.confirmationSent);
    // Without the confirmation the re-check would be answered with 403, as in the table of failed
    // logins.
    ASSERT_TRUE(standin.confirmEmail("new@example.test"));

    Outcome recheck;
    client->loginWithEmail("new@example.test", "pw-new", true, recheck.onSuccess(), recheck.onFailure());
    ASSERT_TRUE(recheck.wait());
    ASSERT_TRUE(recheck.succeeded);
    EXPECT_EQ(client->currentPlayer()->id(), guest->id());
    EXPECT_EQ(client->currentPlayer()->authType(), "email");
    EXPECT_EQ(playerOf(*client)->name, "Nila");
    EXPECT_NE(client->currentPlayer(), guest) << "the account's player is a new object";
}

TEST_F(BackendFixture, AKeyLogsInOnlyWithTheTokenIssuedForIt)
{
    struct Case {
        const char* what;
        const char* key;
        QString token;
        bool succeeds;
        const char* email;
    };
    // The second row pairs a key ending in 1 with the token issued for the one ending in 2. The
    // last row has the token that belongs to its key and still fails, so a matching token alone is
    // not enough.
    const Case cases[] = {
        { "known key", "100000000000001", standin.facebookToken("100000000000001"), true, "ravi@example.test" },
        { "another id's token", "100000000000001", standin.facebookToken("100000000000002"), false, "" },
        { "no token", "100000000000001", "", false, "" },
        { "refused key", "100000000000999", standin.facebookToken("100000000000999"), false, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new client still starts from the shared settings and secrets. The logout at the end of
        // each round is what makes the next one begin as a guest; without it the account from the
        // first row would break the guest check in the second.
        auto client = startClient();
        Outcome outcome;
        client->loginWithKey(c.key, c.token, outcome.onSuccess(), outcome.onFailure());
        ASSERT_TRUE(outcome.wait());
        EXPECT_EQ(outcome.succeeded, c.succeeds);
        EXPECT_EQ(client->currentPlayer()->isGuest(), !c.succeeds);
        if (c.succeeds) {
            EXPECT_EQ(client->currentPlayer()->authType(), "key");
            EXPECT_EQ(playerOf(*client)->email, c.email);
            EXPECT_TRUE(client->currentPlayer()->secret().isEmpty()) << "the token is never kept";
        }
        client->logout();
    }
    EXPECT_FALSE(deviceFiles().contains(standin.facebookToken("100000000000001")));
}

TEST_F(BackendFixture, LogoutGivesANewGuestAndForgetsTheOldSecrets)
{
    auto client = startClient();
    Outcome login;
    client->loginWithEmail("asha@example.test", "secret1", false, login.onSuccess(), login.onFailure());
    ASSERT_TRUE(login.wait() && login.succeeded);
    // Taken before the logout, since the current player is a different one afterwards and the old
    // id is needed to look up the old secrets.
    const QString accountId = client->currentPlayer()->id();

    client->logout();
    const auto guest = playerOf(*client);
    EXPECT_TRUE(guest->isGuest());
    EXPECT_NE(guest->id(), accountId);
    // Null is checked rather than empty because TestPlayer writes a string field whenever it is
    // not null, so an empty string would still be stored and sent.
    EXPECT_TRUE(guest->email.isNull());
    EXPECT_TRUE(guest->name.isNull());
    EXPECT_TRUE(guest->secret().isEmpty());

    std::optional<QString> password = QString("unread");
    secrets->read(accountId + "/password", [&](std::optional<QString> v) { password = v; });
    ASSERT_TRUE(standinWaitUntil([&] { return password != QString("unread"); }));
    EXPECT_FALSE(password.has_value());

    // The first client still exists here, so the new guest must have been stored by the logout and
    // not by the client's destruction.
    auto next = startClient();
    EXPECT_EQ(next->currentPlayer()->id(), guest->id());
    EXPECT_FALSE(deviceFiles().contains("asha@example.test"));
}

TEST_F(BackendFixture, LogoutEndsTheSessionAtTheBackend)
{
    auto client = startClient();
    Outcome login;
    client->loginWithEmail("asha@example.test", "secret1", false, login.onSuccess(), login.onFailure());
    ASSERT_TRUE(login.wait() && login.succeeded);
    const QString accountId = client->currentPlayer()->id();
    std::optional<QString> token;
    // The optional stays empty until the answer comes, so a missing session is turned into the
    // word none; otherwise the wait could not tell it from no answer. The token is read while
    // signed in because it is used again after the logout.
    secrets->read(accountId + "/session", [&](std::optional<QString> v) { token = v.value_or("none"); });
    ASSERT_TRUE(standinWaitUntil([&] { return token.has_value(); }));
    ASSERT_NE(*token, "none");

    client->logout();
    // The logout call is expected to have been answered once this count is back at 0, so the
    // request log can be read without another wait.
    ASSERT_TRUE(standinWaitUntil([&] { return client->pendingSaves() == 0; }));
    ASSERT_EQ(standin.requestsTo("/backend/logout").size(), 1);
    EXPECT_EQ(standin.requestsTo("/backend/logout").first().status, 200);
    // Whoever kept the token can no longer act for the account.
    auto headers = standin.backendHeaders();
    headers.append({ "X-Session-Token", token->toUtf8() });
    // Sent by plain HTTP, past the client, because the client itself has moved on to a new guest.
    // The app's headers are included, so the old token is what the 401 is about.
    const StandinHttpReply reuse = standinHttp("PUT", standin.backendBaseUrl() + "players/" + accountId,
                                               R"({"name":"Mallory"})", "application/json", headers);
    EXPECT_EQ(reuse.status, 401);
}

TEST_F(BackendFixture, AGuestThatSavedItselfKeepsItsIdWhenItSignsUp)
{
    auto client = startClient();
    const auto guest = playerOf(*client);
    guest->name = "Nila";
    // Saved before the sign-up, so the server already holds a record under the guest's id when the
    // account asks for the same id.
    client->queueSave(guest);
    ASSERT_TRUE(standinWaitUntil([&] { return client->pendingSaves() == 0; }));
    // A count of 0 does not prove success, since a refused save also leaves the queue; the logged
    // status does.
    ASSERT_EQ(standin.requestsTo("/backend/players").last().status, 200);

    Outcome signUp;
    client->loginWithEmail("nila@example.test", "pw-nila", false, signUp.onSuccess(), signUp.onFailure());
    ASSERT_TRUE(signUp.wait());
    ASSERT_TRUE(signUp.failure.confirmationSent);
    // The pending account holds the guest's id, and the guest may still save itself.
    guest->name = "Nila K";
    client->queueSave(guest);
    ASSERT_TRUE(standinWaitUntil([&] { return client->pendingSaves() == 0; }));
    EXPECT_EQ(standin.requestsTo("/backend/players").last().status, 200);
    ASSERT_TRUE(standin.confirmEmail("nila@example.test"));
    Outcome recheck;
    client->loginWithEmail("nila@example.test", "pw-nila", true, recheck.onSuccess(), recheck.onFailure());
    ASSERT_TRUE(recheck.wait() && recheck.succeeded);
    EXPECT_EQ(client->currentPlayer()->id(), guest->id());
    // The sign-up was made under the earlier name, so the longer one shows that the save made
    // while the account was pending was kept.
    EXPECT_EQ(playerOf(*client)->name, "Nila K");
}

TEST_F(BackendFixture, SavesMadeWhileTheBackendIsDownReachItInOrderOnceItIsUp)
{
    auto client = startClient();
    standin.stop();
    const auto guest = playerOf(*client);
    // A marker that must not turn up in the body of any request checked below.
    guest->setSecret("never-sent");
    // The same object is changed between the calls, so each queued save must hold the values of
    // its own moment. If the queue kept only the pointer, the server would get "three" three
    // times.
    for (const char* name : { "one", "two", "three" }) {
        guest->name = name;
        client->queueSave(guest);
    }
    EXPECT_EQ(client->pendingSaves(), 3);
    // A held retry shows that the first attempt has failed; until then there is no delay to check.
    ASSERT_TRUE(standinWaitUntil([&] { return !retries.pending.empty(); }));
    EXPECT_EQ(retries.pending.front().first, BackendClient::FirstRetryDelayMs);

    // Still down at the first retry: the wait doubles, nothing is dropped.
    retries.fireAll();
    // fireAll empties the list before it runs the retries, so an entry found here is a new one,
    // made by the second failure.
    ASSERT_TRUE(standinWaitUntil([&] { return !retries.pending.empty(); }));
    EXPECT_EQ(retries.pending.front().first, 2 * BackendClient::FirstRetryDelayMs);
    EXPECT_EQ(client->pendingSaves(), 3);

    standin.restart();
    retries.fireAll();
    ASSERT_TRUE(standinWaitUntil([&] { return client->pendingSaves() == 0; }));

    // Only names from requests answered with 200 are collected, so failed attempts cannot disturb
    // the order that is compared.
    QStringList arrived;
    for (const auto& request : standin.requestsTo("/backend/players")) {
        const QJsonObject body = bodyOf(request);
        EXPECT_FALSE(body.contains("password"));
        EXPECT_FALSE(QString::fromUtf8(request.body).contains("never-sent"));
        if (request.status == 200)
            arrived << body.value("name").toString();
    }
    EXPECT_EQ(arrived, (QStringList { "one", "two", "three" }));
    const auto stored = standin.server().backend().player(guest->id());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->value("name").toString(), "three");
}

TEST_F(BackendFixture, AnAnsweredCallSendsWaitingSavesWithoutWaitingForTheRetry)
{
    auto client = startClient();
    // The 503 leaves the save in the queue with its retry held. That retry is not fired in this
    // test, so once the fault is cleared only the answer to loadRecord can set the save going.
    standin.setFault("/backend/players", standin::Fault::failing(503));
    client->queueSave(client->currentPlayer());
    ASSERT_TRUE(standinWaitUntil([&] { return !retries.pending.empty(); }));
    standin.clearFaults();

    bool loaded = false;
    client->loadRecord<TestConfig>("flox_config", [&](std::shared_ptr<TestConfig>) { loaded = true; },
                                   [](const BackendClient::Failure&) {});
    ASSERT_TRUE(standinWaitUntil([&] { return loaded && client->pendingSaves() == 0; }));
}

TEST_F(BackendFixture, ASaveRefusedForGoodIsDroppedAndTheNextOneGoes)
{
    // Created before the client, so that it is already capturing when the client starts to work.
    LogCapture log;
    auto client = startClient();
    // The sample records are read-only.
    auto readOnly = std::make_shared<TestConfig>();
    readOnly->setId("flox_config");
    client->queueSave(readOnly);
    const auto guest = playerOf(*client);
    guest->name = "kept";
    client->queueSave(guest);
    ASSERT_TRUE(standinWaitUntil([&] { return client->pendingSaves() == 0; }));
    // A refusal for good schedules no retry, unlike a 503; the entry is dropped with one log line,
    // and the guest's save behind it goes out.
    EXPECT_TRUE(retries.pending.empty());
    EXPECT_EQ(log.named("backend_save_refused").size(), 1);
    EXPECT_EQ(standin.server().backend().player(guest->id())->value("name").toString(), "kept");
}

TEST_F(BackendFixture, ASaveThatKeepsFailingIsDroppedAfterItsLastAttempt)
{
    LogCapture log;
    auto client = startClient();
    standin.setFault("/backend/players", standin::Fault::failing(503));
    client->queueSave(client->currentPlayer());
    // queueSave makes the first attempt itself, so the loop fires one retry fewer than the limit.
    // With a limit of 3 it would run twice, and 1 + 2 gives the 3 requests counted below.
    for (int attempt = 1; attempt < BackendClient::MaxSaveAttempts; ++attempt) {
        ASSERT_TRUE(standinWaitUntil([&] { return !retries.pending.empty(); })) << "attempt " << attempt;
        retries.fireAll();
    }
    ASSERT_TRUE(standinWaitUntil([&] { return client->pendingSaves() == 0; }));
    // The last failure drops the save instead of scheduling it again.
    EXPECT_TRUE(retries.pending.empty());
    EXPECT_EQ(standin.requestsTo("/backend/players").size(), BackendClient::MaxSaveAttempts);
    EXPECT_EQ(log.named("backend_save_refused").size(), 1);
}

TEST_F(BackendFixture, SavesOfASignedInPlayerCarryItsSessionAlsoAfterARestart)
{
    auto client = startClient();
    Outcome login;
    client->loginWithEmail("asha@example.test", "secret1", false, login.onSuccess(), login.onFailure());
    ASSERT_TRUE(login.wait() && login.succeeded);
    client.reset();

    auto again = startClient();
    playerOf(*again)->name = "Asha R";
    // Queued right after the start, without waiting for whenSecretsReady, so the save must still
    // go out with the session that is read back from the secret store.
    again->queueSave(again->currentPlayer());
    ASSERT_TRUE(standinWaitUntil([&] { return again->pendingSaves() == 0; }));
    EXPECT_EQ(standin.requestsTo("/backend/players").last().status, 200);
    EXPECT_EQ(standin.server().backend().player("a5a0a5a0a5a0a5a0a5a0a001")->value("name").toString(), "Asha R");
}

TEST_F(BackendFixture, LoadsRecordsByClassAndIdAndReportsEveryKindOfFailure)
{
    struct Case {
        const char* variant;
        bool loads;
        int status;
    };
    // Status 0 stands for no HTTP answer in the unreachable row and is not looked at in rows that
    // load. The unreadable row fails with 200: the server answered, but no record came of it.
    const Case cases[] = {
        { "default", true, 0 },  { "sparse", true, 0 },     { "fail", false, 500 },
        { "missing", false, 404 }, { "unreadable", false, 200 }, { "unreachable", false, 0 },
    };
    auto client = startClient();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        ASSERT_TRUE(standin.setConfigVariant(c.variant));
        std::shared_ptr<TestConfig> record;
        std::optional<BackendClient::Failure> failure;
        client->loadRecord<TestConfig>("flox_config", [&](std::shared_ptr<TestConfig> r) { record = r; },
                                       [&](const BackendClient::Failure& f) { failure = f; });
        // Either callback ends the wait, so when there is no record the failure is set and can be
        // read in the else branch.
        ASSERT_TRUE(standinWaitUntil([&] { return record || failure; }));
        EXPECT_EQ(bool(record), c.loads);
        if (record) {
            EXPECT_EQ(record->id(), "flox_config");
            EXPECT_EQ(record->accessRights(), "r");
            EXPECT_TRUE(record->values.contains("call_to_buy_number"));
        } else {
            EXPECT_EQ(failure->status, c.status);
        }
    }
    // The path is built from the record's class and id, and the version header carries the value
    // that the fixture's settings pass to start.
    const auto last = standin.requestsTo("/backend/records/FloxConfig/flox_config").last();
    EXPECT_EQ(last.header("X-App-Id"), standin.appId().toUtf8());
    EXPECT_EQ(last.header("X-App-Version"), "0.3.2");
}

TEST_F(BackendFixture, EveryCallCarriesTheAppIdAndClientKey)
{
    // Built by hand because startClient offers no way to change the client key.
    auto client = std::make_unique<BackendClient>(secrets);
    client->setPlayerClass<TestPlayer>();
    auto wrong = settings();
    wrong.clientKey = "WRONGCLIENTKEY00";
    client->start(wrong);
    Outcome outcome;
    client->loginWithEmail("asha@example.test", "secret1", false, outcome.onSuccess(), outcome.onFailure());
    ASSERT_TRUE(outcome.wait());
    EXPECT_FALSE(outcome.succeeded);
    // The same address and password log in elsewhere in these tests, so this 401 comes from the
    // client key.
    EXPECT_EQ(outcome.failure.status, 401);
    EXPECT_TRUE(client->currentPlayer()->isGuest());
}

TEST_F(BackendFixture, NoPasswordOrTokenReachesALogLine)
{
    LogCapture log;
    auto client = startClient();
    Outcome wrong;
    client->loginWithEmail("asha@example.test", "wrong-password", false, wrong.onSuccess(), wrong.onFailure());
    ASSERT_TRUE(wrong.wait());
    standin.setFault("/backend/players", standin::Fault::failing(500, 1));
    // The guest is given the same text as its secret, so a log line that printed the player while
    // its save failed would be caught by the same search.
    client->currentPlayer()->setSecret("wrong-password");
    client->queueSave(client->currentPlayer());
    // The retry is scheduled after the save has failed, so the wait makes sure there has been a
    // failure to log before the records are read.
    ASSERT_TRUE(standinWaitUntil([&] { return !retries.pending.empty(); }));
    for (const auto& record : log.records()) {
        // The message and its parameters are searched together, since a value passed as a
        // parameter need not appear in the message text.
        const QString line = record.message + QJsonDocument::fromVariant(record.params).toJson();
        EXPECT_FALSE(line.contains("wrong-password")) << line.toStdString();
    }
}

// Without a keychain service (as on a build machine) a secret lives in memory for the run; in
// no case is it written where settings go.
TEST_F(BackendFixture, TheProtectedStoreNeverWritesASecretInTheClear)
{
    ProtectedSecretStore store("parvel-backend-test");
    store.write("player/password", "keychain-secret");
    std::optional<QString> read;
    // A separate flag is needed because an empty optional is a valid answer and cannot also mean
    // that none has come.
    bool answered = false;
    store.read("player/password", [&](std::optional<QString> v) {
        read = v;
        answered = true;
    });
    ASSERT_TRUE(standinWaitUntil([&] { return answered; }, 10000));
    EXPECT_EQ(read.value_or(QString()), "keychain-secret");

    // A later run asks the keychain itself; with no service it answers none, and never hangs.
    ProtectedSecretStore nextRun("parvel-backend-test");
    // Reset before each read, or the next wait would end at once on the earlier answer.
    answered = false;
    nextRun.read("player/password", [&](std::optional<QString> v) {
        read = v;
        answered = true;
    });
    // Only the arrival of an answer is checked here; whether it holds the secret depends on the
    // machine having a keychain service.
    ASSERT_TRUE(standinWaitUntil([&] { return answered; }, 10000));

    store.remove("player/password");
    answered = false;
    store.read("player/password", [&](std::optional<QString> v) {
        read = v;
        answered = true;
    });
    ASSERT_TRUE(standinWaitUntil([&] { return answered; }, 10000));
    // Asked of the store that wrote the secret, so the removal must also reach whatever that store
    // holds in memory.
    EXPECT_FALSE(read.has_value());
    EXPECT_FALSE(deviceFiles().contains("keychain-secret"));
}

} // namespace
