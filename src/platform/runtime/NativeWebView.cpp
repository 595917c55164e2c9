/*
 * Shows a browser page on the overlay layer and passes its addresses and load failures on as
 * signals. A main-frame navigation reaches reportLocation before the engine follows it, and the
 * committed address arrives there again through urlChanged; repeats are dropped. Zoom is kept here
 * and set again after a successful load. Disposal cuts the signals first and deletes the widgets
 * later, so a listener may dispose the view from inside a report.
 */
#include "platform/runtime/NativeWebView.h"

#include "platform/logging/Log.h"
#include "platform/runtime/DeviceProfile.h"
#include "platform/runtime/NativeOverlayLayer.h"

#include <QWebEngineHistory>
#include <QWebEngineHttpRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <algorithm>

#include <unistd.h>

namespace platform::runtime {

// Hands the page's navigations to its view, and refuses any once the view has been disposed.
class NativeWebPage : public QWebEnginePage {
public:
    NativeWebPage(QWebEngineProfile* profile, NativeWebView* owner)
        : QWebEnginePage(profile)
        , _owner(owner)
    {
    }

    void forget() { _owner = nullptr; }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        if (!_owner)
            return false;
        if (isMainFrame) {
            // A listener may delete the view during the report, so a guarded local pointer is
            // tested afterwards. A view disposed meanwhile refuses the navigation it was just told
            // about.
            QPointer<NativeWebView> owner = _owner;
            logging::guard("web view navigation", [&] { owner->reportLocation(url); });
            if (!owner || owner->isDisposed())
                return false;
        }
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    }

private:
    QPointer<NativeWebView> _owner;
};

void NativeWebView::prepareEngine()
{
    if (::geteuid() != 0)
        return;
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    // Every constructor comes through here, so the flag is added only when absent: "--foo" becomes
    // "--foo --no-sandbox" once and then stays as it is.
    if (!flags.contains("--no-sandbox")) {
        flags = flags.isEmpty() ? QByteArray("--no-sandbox") : flags + " --no-sandbox";
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    }
}

NativeWebView::NativeWebView(NativeOverlayLayer& layer, QObject* parent)
    : QObject(parent)
    , _layer(layer)
{
    prepareEngine();
    // A profile without a storage name is off the record: cache and history stay in memory.
    _profile = new QWebEngineProfile();
    _profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    _profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    _view = new QWebEngineView();
    auto* page = new NativeWebPage(_profile, this);
    // Moves the page from the profile, its first parent, to the view, so that deleting the view
    // deletes the page while the profile still exists.
    page->setParent(_view);
    _view->setPage(page);
    _page = page;
    // The profile must outlive its page, which goes with the view.
    QObject::connect(_view, &QObject::destroyed, _profile, &QObject::deleteLater);

    connect(_page, &QWebEnginePage::urlChanged, this,
        [this](const QUrl& url) { logging::guard("web view address", [&] { reportLocation(url); }); });
    connect(_page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        // The engine may reset the zoom for a page of another site.
        if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus && _view
            && !qFuzzyCompare(_view->zoomFactor(), _zoom))
            _view->setZoomFactor(_zoom);
        if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus)
            logging::guard("web view load", [&] { reportLoadFailure(info.url(), info.errorString()); });
    });
}

NativeWebView::~NativeWebView()
{
    dispose();
}

void NativeWebView::setViewPort(const QRectF& stageRect)
{
    // Kept even after disposal, so viewPort() returns the last rectangle asked for.
    _viewPort = stageRect;
    if (_disposed || !_view)
        return;
    QPointer<NativeWebView> self = this;
    _layer.add(_view, stageRect, [self](QWidget&, double scale) {
        if (self)
            self->applyZoom(scale);
    });
}

// A pixel ratio of 3 at host scale 0.5 gives zoom 1.5; at host scale 0.05 the product 0.15 is
// raised to 0.25. The result is stored even without a view, because the load handler compares
// against it.
void NativeWebView::applyZoom(double hostScale)
{
    // The engine's own limits.
    _zoom = std::clamp(DeviceProfile::current().pixelRatio() * hostScale, 0.25, 5.0);
    if (_view && !qFuzzyCompare(_view->zoomFactor(), _zoom))
        _view->setZoomFactor(_zoom);
}

void NativeWebView::loadURL(const QUrl& url)
{
    if (!_disposed && _view)
        _view->load(url);
}

void NativeWebView::loadForm(const QUrl& url, const QByteArray& formBody)
{
    if (_disposed || !_view)
        return;
    QWebEngineHttpRequest request(url, QWebEngineHttpRequest::Post);
    request.setHeader("Content-Type", "application/x-www-form-urlencoded");
    request.setPostData(formBody);
    _view->load(request);
}

void NativeWebView::reportLocation(const QUrl& url)
{
    if (_disposed || url == _location)
        return;
    // Stored before the signal, so a slot reading location() sees the new address and a nested
    // report of the same one stops at the test above.
    _location = url;
    emit locationChanged(url);
}

void NativeWebView::reportLoadFailure(const QUrl& url, const QString& errorText)
{
    if (!_disposed)
        emit loadFailed(url, errorText);
}

void NativeWebView::dispose()
{
    if (_disposed)
        return;
    // Set before anything else, so a nested call returns at once and later loads and reports are
    // ignored.
    _disposed = true;
    disconnect(this, nullptr, nullptr, nullptr);
    if (_page) {
        _page->disconnect(this);
        // The constructor puts nothing but a NativeWebPage in _page, which makes this cast valid.
        // Once forgotten, the owner is null and the page refuses further navigations.
        static_cast<NativeWebPage*>(_page.data())->forget();
        _page->triggerAction(QWebEnginePage::Stop);
        _page->history()->clear();
    }
    if (_profile) {
        _profile->clearHttpCache();
        _profile->clearAllVisitedLinks();
    }
    if (_view) {
        _layer.remove(_view);
        _view->hide();
        // Later: this may run inside one of the page's own calls.
        _view->deleteLater();
    } else if (_profile) {
        // With a live view, the profile's deletion follows the view's destroyed signal. Here the
        // view has already gone, so the profile is scheduled directly.
        _profile->deleteLater();
    }
    _view = nullptr;
    _page = nullptr;
}

} // namespace platform::runtime
