#include "DemoData.h"
#include "FakeServer.h"
#include "Routes.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

// Serves the demo data on 127.0.0.1 and writes its address on the first line of its output.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("devserver"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Stand-in for the company server, with demo data, on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port to listen on (default: a free one)."),
                                        QStringLiteral("port"), QStringLiteral("0"));
    parser.addOption(portOption);
    parser.process(app);

    DemoData data;
    FakeServer server;
    addSignInRoutes(server, data);
    addNoticeRoutes(server, data);
    // The test server keeps every request for inspection; a long demo has no use for them.
    QObject::connect(&server, &FakeServer::requestReceived, &server,
                     [&server] { server.clearRequests(); });

    QTextStream out(stdout);
    if (!server.start(quint16(parser.value(portOption).toUInt()))) {
        QTextStream(stderr) << "devserver: cannot listen on 127.0.0.1" << Qt::endl;
        return 1;
    }
    out << "devserver listening on " << server.baseUrl() << Qt::endl;
    return app.exec();
}
