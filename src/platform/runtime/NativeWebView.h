#pragma once

// A web page shown natively above the stage, on the runtime's native overlay layer.
//
//   NativeWebView view(runtime.nativeOverlay());
//   connect(&view, &NativeWebView::locationChanged, ...);   // every new address, redirects included
//   connect(&view, &NativeWebView::loadFailed, ...);        // a page that did not load
//   view.setViewPort(QRectF(0, 0, width, height));          // stage pixels; shows the view
//   view.loadURL(url);  or  view.loadForm(url, formBody);   // GET, or POST of a form body
//   view.dispose();                                          // see below
//
// dispose() (also run by the destructor) takes the view off the screen, stops the page, clears
// its history and cache, reports nothing more and releases it; it may run inside a report. Each
// view browses in its own profile kept in memory only, so nothing it loads reaches the disk.
// Its page is zoomed to the device's pixel ratio times the host's scale, so it reads as on the
// device and shrinks with the stage.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace platform::runtime {

class NativeOverlayLayer;

class NativeWebView : public QObject {
    Q_OBJECT
public:
    explicit NativeWebView(NativeOverlayLayer& layer, QObject* parent = nullptr);
    ~NativeWebView() override;

    // Places the view on the overlay layer, in stage pixels, and shows it.
    void setViewPort(const QRectF& stageRect);
    QRectF viewPort() const { return _viewPort; }

    void loadURL(const QUrl& url);
    // Posts the body as "application/x-www-form-urlencoded" to the address.
    void loadForm(const QUrl& url, const QByteArray& formBody);

    // The last address reported.
    QUrl location() const { return _location; }
    bool isDisposed() const { return _disposed; }
    void dispose();

    // The page's zoom now: the device's pixel ratio times the host's scale.
    double zoom() const { return _zoom; }

    // The widget while the view lives (tests look at it); null once disposed.
    QWebEngineView* widget() const { return _view; }

    // Under root the browser engine cannot run its sandbox; it is switched off then, and only
    // then. Runs before the first view is made.
    static void prepareEngine();

signals:
    void locationChanged(const QUrl& url);
    void loadFailed(const QUrl& url, const QString& errorText);

private:
    friend class NativeWebPage; // in the source file
    // From the page: a main-frame navigation (a redirect too) or a committed address.
    void reportLocation(const QUrl& url);
    void reportLoadFailure(const QUrl& url, const QString& errorText);

    NativeOverlayLayer& _layer;
    QPointer<QWebEngineProfile> _profile;
    QPointer<QWebEngineView> _view;
    QPointer<QWebEnginePage> _page;
    void applyZoom(double hostScale);

    QRectF _viewPort;
    double _zoom = 1;
    QUrl _location;
    bool _disposed = false;
};

} // namespace platform::runtime
