#include "dravik/account/AppFixture.h"

#include "dravik/controller/UpdateConfigCommand.h"
#include "dravik/controller/event/ContextEvent.h"
#include "dravik/service/flox/FloxConfig.h"

#include "platform/runtime/Capabilities.h"
#include "platform/util/Random.h"

using namespace dravik;
using platform::runtime::Capabilities;

namespace {

// Runs on an Android device unless a test says otherwise.
struct OnAndroid {
    OnAndroid() { Capabilities::setVersion("AND 13"); }
    ~OnAndroid() { Capabilities::reset(); }
};

// The platform member is built after the AppFixture base and destroyed before it, so the Android
// version holds for the test body and is reset even when an assertion ends it early.
class RemoteConfig : public AppFixture {
    OnAndroid _android;
};

TEST_F(RemoteConfig, TheRecordReplacesTheSettingsItNamesOnTheRunningPlatform)
{
    struct Case {
        const char* variant;
        const char* platformVersion;
        const char* callNumber; // null: the built-in one stays
        const char* minVersion;
        const char* minVersionForceUpdate;
        const char* percentage;
    };
    // The forced record shows the choice by platform: on iOS it changes both minimums, on WIN 10
    // they stay at 0.1.8 while the call number still changes. An empty forced minimum replaces the
    // setting, whereas the no-force record leaves 0.1.8.
    const Case cases[] = {
        { "default", "AND 13", "+910000000000", "0.1.8", "0.1.8", "30" },
        { "forced", "IOS 17.1", "+910000000000", "1.0.0", "0.3.2", "30" },
        { "empty-force", "AND 13", "+910000000000", "1.0.0", "", "100" },
        { "forced", "WIN 10", "+910000000000", "0.1.8", "0.1.8", "30" },
        { "no-force", "AND 13", nullptr, "1.0.0", "0.1.8", "100" },
        { "sparse", "AND 13", nullptr, "0.1.8", "0.1.8", "30" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.variant) + " on " + c.platformVersion);
        Capabilities::setVersion(c.platformVersion);
        ASSERT_TRUE(standin.setConfigVariant(c.variant));
        run();
        record({ "CONFIG_UPDATED", "SHOW_OFFLINE" });
        // Read before init() asks for the record, as later they may already hold its values.
        const QString builtInNumber = config->callNumber();
        const QString builtInAbout = config->aboutTitle();
        flox()->init();
        ASSERT_EQ(waitForOneOf({ "CONFIG_UPDATED", "SHOW_OFFLINE" }), "CONFIG_UPDATED");
        EXPECT_EQ(config->callNumber(), c.callNumber ? QString(c.callNumber) : builtInNumber);
        EXPECT_EQ(config->aboutTitle(), c.callNumber ? QString("Welcome to the stand-in") : builtInAbout);
        EXPECT_EQ(config->minVersion(), c.minVersion);
        EXPECT_EQ(config->minVersionForceUpdate(), c.minVersionForceUpdate);
        EXPECT_EQ(config->percentageToShow(), c.percentage);
    }
}

// The account service as the command sees it: a record to apply, nothing else.
class RecordOnly : public IFloxService {
public:
    std::shared_ptr<FloxConfig> record = std::make_shared<FloxConfig>();
    std::shared_ptr<const FloxConfig> floxConfig() const override { return record; }
    std::shared_ptr<const FAQConfig> faqConfig() const override { return nullptr; }
    void loadFaqConfig() override { }
    void init() override { }
    void registerUserWithEmail(const QString&, const QString&, bool, const QString&) override { }
    void registerUserWithFacebook(const QString&, const QString&, bool, const QString&, const QString&) override { }
    void forceCheckEmailVerified() override { }
    void logout() override { }
    void updateUserData() override { }
    void itemRequest(const QString&, const QString&) override { }
    void itemCall(const QString&, const QString&) override { }
};

TEST(UpdatePrompt, FollowsTheVersionsAndTheSeededDrawPartByPart)
{
    const OnAndroid android;
    constexpr quint32 Seed = 20240601;
    // Works out beforehand the number that the command will draw, since an equal seed gives an
    // equal first draw. The prompt shows when the draw is no greater than the percentage: a draw
    // of 40 prompts at 40 and not at 39.
    const int draw = platform::util::Random(Seed).intInRange(1, 100);
    ASSERT_GT(draw, 1);
    const QString atDraw = QString::number(draw);
    const QString belowDraw = QString::number(draw - 1);

    struct Case {
        const char* what;
        QString minVersion;
        QString forceVersion; // null: the record has no forced minimum
        QString percentage;
        const char* prompt; // "" for none
    };
    // The app is "0.3.2".
    const Case cases[] = {
        { "above both minimums", "0.1.8", "0.1.8", "100", "" },
        { "at the optional minimum, every run", "0.3.2", "0.1.8", "100", "show_update" },
        { "at the optional minimum, never", "0.3.2", "0.1.8", "0", "" },
        { "the draw at the percentage", "0.3.2", "0.1.8", atDraw, "show_update" },
        { "the draw above the percentage", "0.3.2", "0.1.8", belowDraw, "" },
        { "below both minimums", "1.0.0", "0.3.2", "0", "force_update" },
        { "above the optional minimum, whatever the forced one", "0.3.1", "9.9.9", "100", "" },
        { "an empty forced minimum never forces", "1.0.0", "", "100", "show_update" },
        { "parts compare as numbers", "0.10.0", "0.1.8", "100", "show_update" },
        { "a part of 10 or more does not carry over", "0.2.15", "0.1.8", "100", "" },
        { "an empty percentage", "0.3.2", "0.1.8", "", "" },
        { "an unreadable percentage", "0.3.2", "0.1.8", "often", "" },
    };
    // A minimum equal to the app's version already prompts, and the optional minimum must apply
    // before the forced one counts, so 0.3.1 with 9.9.9 gives nothing. Parts are compared one by
    // one: 0.2.15 lies below 0.3.2 because 2 is less than 3, though weights of 100, 10 and 1 would
    // make it 35 against 32.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::mvc::Context context;
        auto service = std::make_shared<RecordOnly>();
        service->record->android_min_version_to_update = c.minVersion;
        service->record->android_min_version_to_force_update = c.forceVersion;
        service->record->percentage_to_show_pop_up = c.percentage;
        context.injector().mapSingleton<ConfigModel>();
        context.injector().mapValue<IFloxService>(service);
        context.commandMap().mapEvent<UpdateConfigCommand>(ContextEvent::UPDATE_CONFIG_MODEL_WITH_FLOX);
        QStringList raised;
        for (const char* type : { "CONFIG_UPDATED", "show_update", "force_update" })
            context.bus()->addEventListener(type, [&](const platform::mvc::EventPtr& e) { raised << e->type(); });

        // Reseeded for each case, or the second one would draw the generator's next number and not
        // the one worked out above.
        platform::util::Random::shared().seed(Seed);
        context.bus()->dispatchEvent(std::make_shared<ContextEvent>(ContextEvent::UPDATE_CONFIG_MODEL_WITH_FLOX));
        const QString expected = QString("CONFIG_UPDATED ") + c.prompt;
        EXPECT_EQ(raised.join(' '), expected.trimmed());
    }
}

} // namespace
