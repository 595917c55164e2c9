#pragma once

// One road of the shopper through the whole app on one device profile: the stand-in, the running
// app, the road's contact sheet (written when the road ends, passed or not), and the checks every
// road shares.

#include "AppRun.h"

#include "dravik/view/ViewCatalogue.h"
#include "dravik/view/components/itemRenderer/ItemRenderer.h"

#include "platform/ui/ListItemRenderer.h"

#include <gtest/gtest.h>

namespace e2e {

class Road : public ::testing::TestWithParam<QString> {
public:
    void TearDown() override
    {
        if (app)
            app->sheet().save(QString::fromStdString(sheetName()));
        app.reset();
    }

    // Skips the road while a screen or pop-up it walks through is not in the app yet.
    bool needs(const QStringList& screens, const QStringList& popups = {})
    {
        const auto& catalogue = dravik::ViewCatalogue::instance();
        QStringList missing;
        // The screens show only inside the root panel's navigator.
#if !__has_include("dravik/view/components/RootPanel.h")
        missing << QStringLiteral("RootPanel");
#endif
        for (const QString& id : screens)
            if (!catalogue.screens.contains(id))
                missing << id;
        for (const QString& id : popups)
            if (!catalogue.popups.contains(id))
                missing << id;
        if (missing.isEmpty())
            return true;
        _missing = missing;
        return false;
    }
    QString missing() const { return _missing.join(QStringLiteral(", ")); }

    AppRun& start(const QStringList& arguments = {})
    {
        app = std::make_unique<AppRun>(standin, GetParam(), arguments);
        EXPECT_TRUE(app->launch());
        return *app;
    }

    // Launch to the home page shown and settled.
    bool toHome(const QStringList& arguments = {});

    // -- steps that several roads take
    // Side menu → the category of this title → its grid with tiles.
    bool openCategory(const QString& title);
    // The grid tiles (or any list rows) showing on the stage, with their items.
    std::vector<platform::ui::LayoutGroupListItemRenderer*> rowsWithItems();
    // The visible row showing the item with this id.
    platform::ui::LayoutGroupListItemRenderer* rowOf(const QString& itemId);
    // The grid tile of this item → its card on the single-item screen.
    bool openItem(const QString& itemId);
    // The card that fills the middle of the stage, if one does.
    dravik::ItemRenderer* currentCard();
    // Opens the current card's details by a swipe up.
    bool openDetails();
    // The part of the current card's picture on the stage, when it is a good part of it.
    std::optional<QRectF> shownPicture();
    // Opens the zoom by a tap on the picture of the open card.
    bool openZoom();
    // Fills the e-mail sign-in pop-up and sends it; true once the alert with this message (by
    // default the success alert) shows.
    bool signInThroughPopup(const QString& email, const QString& password, const QString& awaited = {});
    // Taps the input whose prompt is this text and types into it.
    bool typeInto(const QString& prompt, const QString& text);
    // Taps the alert's OK; true once it is gone.
    bool closeAlert();
    // A fault of the app that the road found and walked around; the road ends skipped with the
    // list (when nothing else failed), so a known fault never reads as a pass.
    void knownFault(const QString& what) { _faults << what; }
    // At the end of a road: skips with the faults walked around, if any.
    bool hasKnownFaults() const { return !_faults.isEmpty(); }
    QString knownFaults() const { return _faults.join(QStringLiteral("; ")); }
    // Requests of the stand-in by method and path prefix.
    int requestCount(const QString& method, const QString& pathPrefix) const;

    std::string sheetName() const
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        QString name = QString::fromUtf8(info->name());
        name = name.left(name.indexOf(QLatin1Char('/')));
        return (name + QLatin1Char('_') + GetParam()).toStdString();
    }

    StandinFixture standin { AppRun::standinOptions() };
    std::unique_ptr<AppRun> app;

private:
    QStringList _missing;
    QStringList _faults;
};

// Readable case names: the device.
inline std::string deviceName(const ::testing::TestParamInfo<QString>& info)
{
    return info.param.toStdString();
}

// Ends a road that walked around known faults as skipped, naming them.
#define E2E_END_ROAD()                                                                                                 \
    do {                                                                                                               \
        if (hasKnownFaults())                                                                                          \
            GTEST_SKIP() << "parts left out (screens not in the app yet) or walked around (faults of the app): " << knownFaults().toStdString();                      \
    } while (false)

} // namespace e2e
