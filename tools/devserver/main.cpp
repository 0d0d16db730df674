#include "DemoData.h"
#include "DemoPresence.h"
#include "FakeServer.h"
#include "Routes.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>

// Serves the demo data on 127.0.0.1. Writes the program's settings for it (KEY=VALUE lines, the
// outside providers included) and then its address, and after that one line per request and one
// per user joining or leaving the presence connection.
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
    addDemoRoutes(server, data);
    // The test server keeps every request for inspection; a long demo has no use for them. Each
    // is written as a line (method and path only: queries and bodies may carry credentials).
    QObject::connect(&server, &FakeServer::requestReceived, &server, [&server] {
        const RecordedRequest r = server.lastRequest();
        QTextStream(stdout) << r.method << ' ' << r.path << Qt::endl;
        server.clearRequests();
    });
    // The office program's presence connection: a line when a user joins, one when they leave.
    DemoPresence presence(server, data);
    QObject::connect(&presence, &DemoPresence::logLine, &server,
                     [](const QString& line) { QTextStream(stdout) << line << Qt::endl; });

    QTextStream out(stdout);
    if (!server.start(quint16(parser.value(portOption).toUInt()))) {
        QTextStream(stderr) << "devserver: cannot listen on 127.0.0.1" << Qt::endl;
        return 1;
    }
    const QString base = server.baseUrl();
    out << "# Settings of the program for this server:\n";
    for (const auto& [key, value] : demoSettings(base))
        out << key << '=' << value << '\n';
    out << "devserver listening on " << base << Qt::endl;

    // The desk's day goes on: orders move along and new requests come in.
    QTimer workingDay;
    QObject::connect(&workingDay, &QTimer::timeout, &server,
                     [&data] { data.advanceDesk(QDateTime::currentDateTime()); });
    workingDay.start(6000);
    return app.exec();
}
