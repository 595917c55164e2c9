/*
 * The interface through which HTTP requests are queued, with handlers for success and failure.
 */
#pragma once

#include "dravik/service/rest/RestRequestVO.h"

namespace dravik {

class IRestService {
public:
    virtual ~IRestService() = default;

    // A handler left out arrives as an empty std::function, which throws when called, so test it
    // first.
    virtual void addRequest(const platform::net::HttpRequest& req, RestRequestVO::SuccessHandler onSuccess = {},
                            RestRequestVO::ErrorHandler onError = {})
        = 0;
    virtual bool isRequesting() const = 0;
    virtual void emptyRequestsQueue() = 0;
};

} // namespace dravik
