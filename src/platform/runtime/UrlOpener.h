#pragma once

// Opens a URL outside the application (browser, dialler, store). On a device without a handler
// for the scheme nothing happens. Tests install their own handler to see what was opened.

#include <QUrl>

#include <functional>

namespace platform::runtime {

class UrlOpener {
public:
    // Returns whether something took the URL.
    static bool openUrl(const QUrl& url);
    // Replaces the system's handler; an empty function brings it back.
    static void setHandler(std::function<bool(const QUrl&)> handler);
};

} // namespace platform::runtime
