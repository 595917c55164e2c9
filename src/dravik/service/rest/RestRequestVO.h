#pragma once

#include "platform/net/HttpFailure.h"
#include "platform/net/HttpRequest.h"

#include <functional>

namespace dravik {

// One queued request with the handlers its requester handed in. The success handler reads the
// reply body from the client's loader.
struct RestRequestVO {
    using SuccessHandler = std::function<void()>;
    using ErrorHandler = std::function<void(const platform::net::HttpFailure&)>;

    platform::net::HttpRequest req;
    SuccessHandler onSuccess;
    ErrorHandler onError;
};

} // namespace dravik
