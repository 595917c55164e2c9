#pragma once

// The order, payment and account screens on an offscreen stage of a device, with the app's own
// wiring against the stand-in shop and backend, and the native editors on an overlay so that tests
// type into them as a shopper would.

#include "dravik/home/HomeFixture.h"

#include "dravik/controller/event/ShowScreenEvent.h"
#include "dravik/model/ScreenHistoryModel.h"
#include "dravik/view/components/ValidationTextInput.h"

#include "platform/runtime/NativeOverlayLayer.h"
#include "platform/runtime/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Scroller.h"
#include "platform/ui/NativeOverlay.h"
#include "platform/ui/TextEditor.h"

#include <QJsonDocument>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>

class OrderFixture : public HomeFixture {
protected:
    // Devices the pictures are taken on.
    static QStringList pictureDevices() { return { "androidphone", "iphone4", "ipad" }; }

    OrderFixture()
    {
        platform::runtime::UrlOpener::setHandler([this](const QUrl& url) {
            opened << url.toString();
            return true;
        });
    }
    ~OrderFixture() override
    {
        platform::runtime::UrlOpener::setHandler({});
        if (overlay)
            platform::ui::NativeOverlay::uninstall(overlay.get());
    }

    void start(const QString& device = "androidphone")
    {
        HomeFixture::start(device);
        host.resize(stage->stageWidth(), stage->stageHeight());
        overlay = std::make_unique<platform::runtime::NativeOverlayLayer>(&host);
        platform::ui::NativeOverlay::install(overlay.get());
        history = get<dravik::ScreenHistoryModel>();
    }

    // Records a screen request as the root panel does before it shows the screen.
    void request(const QString& screenId, const dravik::ItemVOPtr& item)
    {
        auto show = std::make_shared<dravik::ShowScreenEvent>(dravik::ShowScreenEvent::SHOW, screenId);
        show->itemVO = item;
        history->saveCurrentScreenEvent(*show);
    }

    // The centre of a control in stage coordinates.
    QPointF centreOf(const platform::display::DisplayObject& object) const
    {
        const QRectF bounds = object.getBounds(stage.get());
        return bounds.center();
    }
    // Taps a control where it lies on the stage (scroll it into view first).
    void tap(const platform::display::DisplayObject& object)
    {
        touch->tap(centreOf(object));
        step();
    }
    // Taps an input and types into its native editor, as a shopper does.
    void type(const std::shared_ptr<dravik::ValidationTextInput>& input, const QString& text)
    {
        input->setFocus();
        auto* editor = dynamic_cast<platform::ui::NativeTextEditor*>(input->textEditor().get());
        ASSERT_TRUE(editor && editor->nativeWidget());
        if (auto* line = qobject_cast<QLineEdit*>(editor->nativeWidget()))
            QTest::keyClicks(line, text);
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(editor->nativeWidget()))
            QTest::keyClicks(plain, text);
        input->clearFocus();
        step();
    }

    // Scrolls a form to its end or back to its top, as a shopper's swipe leaves it.
    void scrollTo(platform::ui::Scroller& scroller, bool end)
    {
        scroller.setVerticalScrollPosition(end ? scroller.maxVerticalScrollPosition() : 0);
        step(2);
    }

    // Every line the app logged, in the analytics file, and the stand-in's log, in one text.
    QString everythingLogged() const
    {
        QString all = analyticsLines();
        for (const auto& r : log.records())
            all += r.message + QLatin1Char(' ')
                + QString::fromUtf8(QJsonDocument::fromVariant(r.params).toJson(QJsonDocument::Compact));
        for (const auto& r : standin.requests())
            all += QString::fromUtf8(r.path + r.query + r.body);
        return all;
    }

    QWidget host;
    std::unique_ptr<platform::runtime::NativeOverlayLayer> overlay;
    std::shared_ptr<dravik::ScreenHistoryModel> history;
    QStringList opened;
};
