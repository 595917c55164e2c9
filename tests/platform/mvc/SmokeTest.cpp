/*
 * Builds a bare context and checks its bus is mapped.
 */
#include "platform/mvc/Context.h"

#include <gtest/gtest.h>

TEST(Smoke, ContextBuilds)
{
    platform::mvc::Context context;
    EXPECT_TRUE(context.injector().hasMapping<platform::mvc::IEventDispatcher>());
}
