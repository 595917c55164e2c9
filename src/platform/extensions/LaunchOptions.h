#pragma once

#include <QStringList>

namespace platform::extensions {

// Hands the desktop extensions what the command line brings, as a device would on a launch:
//   --push JSON        a notification that opened the application (see PushNotification)
//   --deep-link JSON   the data of the link that opened it, as the link service gives it
// Both also as --push=JSON. A push that is not a JSON object is logged and skipped; the link
// data is handed over as it is.
class LaunchOptions {
public:
    static void apply(const QStringList& arguments);
};

} // namespace platform::extensions
