#pragma once

#include "standin/Http.h"

namespace standin {

class StandinServer;

// The test hooks over HTTP, for a stand-in that runs as a program:
//   GET /__admin/log, DELETE /__admin/log
//   POST /__admin/fault {"path", "kind": status|drop|drop-mid-reply|not-json|slow, "status", "delayMs", "times"}
//   DELETE /__admin/fault [{"path"}]  (no body: every fault)
//   POST /__admin/homepage {"variant"}
//   POST /__admin/backend/confirm {"email"}
//   POST /__admin/backend/variant {"record": "flox_config" | "faq_config", "variant"}
class AdminApi {
public:
    explicit AdminApi(StandinServer& server) : _server(server) {}

    Reply handle(const Request& request, const QStringList& path);

private:
    Reply fault(const Request& request);

    StandinServer& _server;
};

} // namespace standin
