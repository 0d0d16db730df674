/*
 * Keeps the table of write drivers by name and the one server they run against, and turns a
 * received request into the text a driver's sent is written in.
 */
#include "WriteDrivers.h"

#include <QUrlQuery>

namespace WriteDrivers {
namespace {
FaultServer* theServer = nullptr;

QHash<QString, Make>& drivers() {
    // Built on first use, because add runs while other source files' namespace-scope constants are
    // initialised, in no fixed order between files.
    static QHash<QString, Make> made;
    return made;
}
} // namespace

FaultServer& server() {
    Q_ASSERT(theServer);
    return *theServer;
}

void setServer(FaultServer* server) {
    theServer = server;
}

bool add(const QString& id, Make make) {
    Q_ASSERT(!drivers().contains(id));
    drivers().insert(id, std::move(make));
    return true;
}

const QHash<QString, Make>& all() {
    return drivers();
}

QString pathOf(const QString& url) {
    return QUrl(url).path();
}

QString sentOf(const FaultServer::Received& request) {
    const QString method = QString::fromLatin1(request.method) + u' ';
    if (request.contentType.startsWith("application/x-www-form-urlencoded")) {
        // '+' is a space in a form, which QUrlQuery leaves as it is.
        QByteArray body = request.body;
        // Replaced before percent-decoding, so a=1+2%2B3 reads as a=1 2+3; done afterwards, a real
        // plus would be lost too.
        body.replace('+', ' ');
        return method + QUrlQuery(QString::fromUtf8(body)).toString(QUrl::FullyDecoded);
    }
    return method + QString::fromUtf8(request.body);
}

} // namespace WriteDrivers
