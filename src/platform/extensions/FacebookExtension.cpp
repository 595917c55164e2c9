/*
 * Keeps the one process-wide extension in a shared pointer, which create(), setInstance() and
 * destroy() change and instance() lends out.
 */
#include "platform/extensions/FacebookExtension.h"

#include "platform/extensions/DesktopFacebookExtension.h"

namespace platform::extensions {

namespace {

std::shared_ptr<FacebookExtension>& current()
{
    static std::shared_ptr<FacebookExtension> extension;
    return extension;
}

} // namespace

FacebookExtension::FacebookExtension()
    : _events(std::make_shared<mvc::EventDispatcher>())
{
}

void FacebookExtension::create()
{
    // An extension already in place, such as one from setInstance(), is kept.
    if (!current())
        current() = std::make_shared<DesktopFacebookExtension>();
}

void FacebookExtension::setInstance(std::shared_ptr<FacebookExtension> extension)
{
    current() = std::move(extension);
}

void FacebookExtension::destroy()
{
    current().reset();
}

FacebookExtension* FacebookExtension::instance()
{
    // A borrowed pointer, valid only while some owner keeps the extension alive.
    return current().get();
}

} // namespace platform::extensions
