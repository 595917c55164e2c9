#pragma once

#include "standin/Http.h"

#include <QCache>
#include <QSize>

#include <optional>

namespace standin {

struct ServerContext;

// Serves the picture addresses of the sample data under "/img/": item pictures at every size
// key ("/img/items/<id>/<key>.jpg"), home page pictures ("/img/widgets/<name>/<key>.jpg"),
// category and brand pictures. Each is drawn on first request and kept for later ones.
class Pictures {
public:
    struct Picture {
        QString owner; // "items/A17"
        QString motif;
        QSize size;
        QByteArray format; // "JPEG" or "PNG"
    };

    explicit Pictures(ServerContext& context);

    // `path` is the request's segments after "img".
    Reply handle(const Request& request, const QStringList& path);
    // What an address under "/img/" shows, or nothing when it is not served.
    std::optional<Picture> resolve(const QStringList& path) const;

private:
    ServerContext& _context;
    QCache<QString, QByteArray> _encoded;
};

} // namespace standin
