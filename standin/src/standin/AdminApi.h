#pragma once

#include "standin/Http.h"

#include <optional>

namespace standin {

class StandinServer;

// The test hooks over HTTP, for a stand-in that runs as a program:
//   GET /__admin/log, DELETE /__admin/log
//   POST /__admin/fault {"path", "kind": status|drop|drop-mid-reply|not-json|slow, "status", "delayMs", "times"}
//   DELETE /__admin/fault [{"path"}]  (no body: every fault)
//   POST /__admin/homepage {"variant"}
//   POST /__admin/backend/confirm {"email"}
//   POST /__admin/backend/variant {"record": "flox_config" | "faq_config", "variant"}
// They answer only when the options switch them on, and only to requests for this server's own
// host with JSON bodies, never to a page of another origin.
class AdminApi {
public:
    explicit AdminApi(StandinServer& server) : _server(server) {}

    Reply handle(const Request& request, const QStringList& path);

private:
    std::optional<Reply> refusal(const Request& request) const;
    Reply fault(const Request& request);

    StandinServer& _server;
};

} // namespace standin
