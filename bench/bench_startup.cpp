// The program's start against bare Qt Widgets windows, side by side in one run. Goals: exec to
// the sign-in page's first frame at most 1.3 times a bare window with one line of Korean text;
// the step from the sign-in to the dashboard's first paint at most half of what it was.
//
//   bench_startup [rounds]   each round starts one process per kind in a random order
//                            (15 rounds by default); minimum and median of each
//   bench_startup --webview [rounds]
//                            the first web view of a run: from the click on the map tab to the
//                            first paint inside the web view, and to the page's load (7 rounds)
//
// The bare windows are a separate executable (bench_bare_window) that links Qt Widgets only, so
// that they load just what any Widgets program loads; both have the program's window size, and
// the second shows one line of Korean text, which alone brings in the font database, the
// fallback to a Korean font and its glyphs, which a page with text cannot skip.
//
// A child process reports, on its standard output, the monotonic clock at its first frame (the
// end of the first paint of its window); the parent takes exec as the moment it started the
// process. The program's own start runs in bench_program_start, which links what the program
// links and nothing more (this executable serves the web view's page, so it loads Qt Network). The
// dashboard step is measured inside the child: from the user's confirming the sign-in (the sign-in
// controller holds the user already) to the end of the dashboard's first paint. The server address
// is a closed local port, so that requests fail at once. The platform is offscreen unless
// QT_QPA_PLATFORM says otherwise.

#include "FirstPaint.h"
#include "Interleaved.h"

#include "controller/StartArguments.h"
#include "employees/controller/WebViewControllerForEach.h"
#include "employees/view/TabPage4.h"
#include "platform/PluginFile.h"
#include "platform/Registry.h"
#include "view/AppStart.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QVBoxLayout>
#include <functional>

namespace {

// Answers every request with a small page, as the server's map page stands in for it.
class PageServer : public QTcpServer {
protected:
    void incomingConnection(qintptr descriptor) override {
        auto* socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            if (!socket->readAll().contains("\r\n\r\n"))
                return;
            const QByteArray page = "<!doctype html><html><body><h1>map</h1></body></html>";
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n"
                          "Content-Length: " +
                          QByteArray::number(page.size()) + "\r\n\r\n" + page);
            socket->disconnectFromHost();
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
};

bool inWebView(QWidget* w) {
    for (; w; w = w->parentWidget())
        if (qstrcmp(w->metaObject()->className(), "QWebEngineView") == 0)
            return true;
    return false;
}

// The first web view of a run: a window of the program's size stands in for the desk; once it
// has shown its first frame and the start's after-frame work has ended, the map tab is built, as
// a click on it builds it. Reports the time from that click to the end of the first paint inside
// the web view ("webview") and to the end of the map page's load ("loaded").
int runWebView(int argc, char** argv) {
    QApplication app(argc, argv);
    AppStart::prepareApplication(app);
    PageServer server;
    QTemporaryDir dir;
    QFile config(dir.filePath(QStringLiteral(".env")));
    if (!server.listen(QHostAddress::LocalHost, 0) || !config.open(QIODevice::WriteOnly))
        return 1;
    config.write("API_HOST=http://127.0.0.1:" + QByteArray::number(server.serverPort()) + "\n");
    config.close();
    if (!AppStart::loadConfiguration(config.fileName()))
        return 1;
    auto window = std::make_unique<QWidget>();
    window->resize(StartArguments::parse({}).windowSize());
    auto* layout = new QVBoxLayout(window.get());
    QWidget* shown = window.get();
    QElapsedTimer click;
    std::unique_ptr<FirstPaint> webViewPaint;
    FirstPaint windowPaint(FirstPaint::anyWidget, [&] {
        QTimer::singleShot(0, [&] {
            QThreadPool::globalInstance()->waitForDone();
            webViewPaint = std::make_unique<FirstPaint>(inWebView, [&] {
                std::printf("webview %lld\n", static_cast<long long>(click.nsecsElapsed()));
                std::fflush(stdout);
            });
            click.start();
            auto* tab = new TabPage4(QStringLiteral("37.5"), QStringLiteral("127.0"),
                                     QStringLiteral("null"), shown);
            layout->addWidget(tab);
            QObject::connect(findController<WebViewControllerForEach>()->webviewController(),
                             &WebMessagePort::loadFinished, &app, [&](bool ok) {
                                 std::printf("loaded %lld %d\n",
                                             static_cast<long long>(click.nsecsElapsed()), ok);
                                 std::fflush(stdout);
                                 // The paint may come after the load.
                                 QTimer::singleShot(2000, &app, &QCoreApplication::quit);
                             });
        });
    });
    window->show();
    return AppStart::exec(app, std::move(window));
}

struct Child {
    double execToFrameMs = 0;
    double dashboardMs = 0;
    double webViewMs = 0;
    double loadedMs = 0;
};

Child runChild(const QString& program, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const qint64 started = monotonicNs();
    process.start(program, arguments);
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
    }
    Child result;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 3 && parts[0] == "loaded" && parts[2] == "1")
            result.loadedMs = double(parts[1].toLongLong()) / 1e6;
        if (parts.size() != 2)
            continue;
        if (parts[0] == "frame")
            result.execToFrameMs = double(parts[1].toLongLong() - started) / 1e6;
        else if (parts[0] == "dashboard")
            result.dashboardMs = double(parts[1].toLongLong()) / 1e6;
        else if (parts[0] == "webview")
            result.webViewMs = double(parts[1].toLongLong()) / 1e6;
    }
    return result;
}

} // namespace

// Fresh processes that each open the map tab once, after a warm-up one.
int timeWebView(int rounds) {
    Interleaved opens;
    std::vector<double> loaded;
    opens.addMeasured("first web view shown", [&] {
        const Child child =
            runChild(QCoreApplication::applicationFilePath(), {QStringLiteral("--child-webview")});
        loaded.push_back(child.loadedMs);
        return child.webViewMs > 0 && child.loadedMs > 0 ? child.webViewMs : -1.0;
    });
    if (!opens.run(rounds))
        return 1;
    loaded.erase(loaded.begin());
    const Timings& shown = opens["first web view shown"];
    std::printf("from the click on the map tab, %d fresh processes; minimum and median in ms\n"
                "first paint inside the web view    %8.1f %8.1f (goal <= 1000)\n"
                "the map page loaded                %8.1f %8.1f\n",
                rounds, shown.min(), shown.median(), Timings{loaded}.min(),
                Timings{loaded}.median());
    return 0;
}

int main(int argc, char** argv) {
    // The benchmarks run from a folder of their own; the plugins are where the build put them.
    PluginFile::setFolder(QStringLiteral(DD_PLUGIN_DIR));
    if (argc >= 2 && qstrcmp(argv[1], "--child-webview") == 0)
        return runWebView(argc, argv);

    QCoreApplication app(argc, argv);
    if (argc >= 2 && qstrcmp(argv[1], "--webview") == 0)
        return timeWebView(argc > 2 ? qMax(1, QByteArray(argv[2]).toInt()) : 7);
    const int rounds = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 15;
    QTemporaryDir dir;
    const QString configFile = dir.filePath(QStringLiteral(".env"));
    QFile config(configFile);
    if (!dir.isValid() || !config.open(QIODevice::WriteOnly))
        return 1;
    config.write("API_HOST=http://127.0.0.1:9\n");
    config.close();

    const QString program =
        QCoreApplication::applicationDirPath() + QStringLiteral("/bench_program_start");
    const QString bare =
        QCoreApplication::applicationDirPath() + QStringLiteral("/bench_bare_window");
    const QSize size = StartArguments::parse({}).windowSize();
    const QStringList bareArguments = {QString::number(size.width()),
                                       QString::number(size.height())};
    // Each kind's first start pays for reading its libraries from disk; the warm-up round of
    // every kind is not counted.
    Interleaved starts;
    const auto start = [](const QString& program, const QStringList& arguments) {
        return [=] {
            const double ms = runChild(program, arguments).execToFrameMs;
            return ms > 0 ? ms : -1.0;
        };
    };
    starts.addMeasured("bare window", start(bare, bareArguments));
    starts.addMeasured("bare window, Korean",
                       start(bare, bareArguments + QStringList{QStringLiteral("text")}));
    starts.addMeasured("sign-in page", start(program, {QStringLiteral("signin"), configFile}));
    starts.addMeasured("sign-in to dashboard", [&] {
        const double ms = runChild(program, {QStringLiteral("dashboard"), configFile}).dashboardMs;
        return ms > 0 ? ms : -1.0;
    });
    if (!starts.run(rounds))
        return 1;
    const Timings &bareMs = starts["bare window"], &textMs = starts["bare window, Korean"],
                  &signInMs = starts["sign-in page"];
    std::printf("exec to first frame, %d rounds, platform %s; minimum and median in ms\n", rounds,
                qEnvironmentVariableIsSet("QT_QPA_PLATFORM")
                    ? qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM"))
                    : "offscreen");
    const auto line = [](const char* what, const Timings& t) {
        std::printf("%-36s %8.1f %8.1f\n", what, t.min(), t.median());
    };
    line("bare window (Qt Widgets only)", bareMs);
    line("bare window with one line of Korean", textMs);
    line("sign-in page", signInMs);
    std::printf("sign-in page / bare window:              %.2fx minimum, %.2fx median\n",
                signInMs.min() / bareMs.min(), signInMs.median() / bareMs.median());
    std::printf("sign-in page / bare window with Korean:  %.2fx minimum, %.2fx median "
                "(goal <= 1.3)\n",
                signInMs.min() / textMs.min(), signInMs.median() / textMs.median());
    std::printf("sign-in to dashboard first paint: %.1f ms minimum, %.1f ms median\n",
                starts["sign-in to dashboard"].min(), starts["sign-in to dashboard"].median());
    return 0;
}
