// The program's start against bare Qt Widgets windows, side by side in one run. Goals: exec to
// the sign-in page's first frame at most 1.3 times a bare window with one line of Korean text;
// the step from the sign-in to the dashboard's first paint at most half of what it was.
//
//   bench_startup [rounds]   each round starts one process per kind in a random order
//                            (15 rounds by default); minimum and median of each; under an X
//                            server (QT_QPA_PLATFORM=xcb) also whether the sign-in page's first
//                            frame reached the screen, read back from it
//   bench_startup --webview [rounds]
//                            the first web view of a run: from the click on the map tab to the
//                            page's text on the screen (read back from an X server: run it with
//                            QT_QPA_PLATFORM=xcb), to the first paint inside the web view and to
//                            the page's load, with the click at the first frame (once the start's
//                            after-frame work has ended, and before it has), and two seconds
//                            after it, once the engine has been started at idle (7 rounds)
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

#include "BuildPaths.h"
#include "FirstPaint.h"
#include "Interleaved.h"

#include "app/AppStart.h"
#include "controller/StartArguments.h"
#include "employees/controller/WebViewControllerForEach.h"
#include "employees/view/TabPage4.h"
#include "orders/controller/TabBarController.h"
#include "orders/view/DetailPane.h"
#include "platform/PluginFile.h"
#include "platform/Registry.h"
#include "web/WebEngineLoader.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QOpenGLContext>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <map>
#include <string>

namespace {

// How long after the window's first frame a user's first click on a map tab comes at the earliest
// in the "--after-idle" run: the desk's list must have come and an order been picked.
constexpr int kUserReachesTabMs = 2000;

// Answers every request with a small page, as the server's map page stands in for it.
class PageServer : public QTcpServer {
protected:
    void incomingConnection(qintptr descriptor) override {
        auto* socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            if (!socket->readAll().contains("\r\n\r\n"))
                return;
            // A colour of its own, so that neither a white nor a black (never drawn) area on the
            // screen passes for the page.
            const QByteArray page = "<!doctype html><html><body style=\"background:#2e7d32;"
                                    "color:#ffffff\"><h1>map</h1></body></html>";
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n"
                          "Content-Length: " +
                          QByteArray::number(page.size()) + "\r\n\r\n" + page);
            socket->disconnectFromHost();
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
};

// Whether an OpenGL driver is mapped into this process: a vendor library behind the OpenGL
// dispatch that Qt links, or a Mesa driver.
bool openGLDriverMapped() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    static const QRegularExpression driver(
        QStringLiteral(R"(/(lib(GLX|EGL)_\w+|libgallium[-\w.]*|\w+_dri)\.so)"));
    return driver.match(QString::fromLocal8Bit(maps.readAll())).hasMatch();
}

bool inWebView(QWidget* w) {
    for (; w; w = w->parentWidget())
        if (qstrcmp(w->metaObject()->className(), "QWebEngineView") == 0)
            return true;
    return false;
}

// Whether the screen shows the page in the top left of `view`: most of it in the page's own
// colour, with its white heading. Read back from the screen, so that it counts what the user
// sees, not what was handed over.
bool showsText(QWidget* view) {
    if (!view || !view->isVisible() || !view->window()->windowHandle())
        return false;
    const QPoint at = view->mapTo(view->window(), QPoint(0, 0));
    const QImage shot = view->screen()
                            ->grabWindow(view->window()->winId(), at.x(), at.y(),
                                         qMin(view->width(), 300), qMin(view->height(), 100))
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
    const auto near = [](QRgb a, QRgb b) {
        return qAbs(qRed(a) - qRed(b)) < 24 && qAbs(qGreen(a) - qGreen(b)) < 24 &&
               qAbs(qBlue(a) - qBlue(b)) < 24;
    };
    qint64 background = 0;
    qint64 heading = 0;
    for (int y = 0; y < shot.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
        for (int x = 0; x < shot.width(); ++x) {
            if (near(line[x], qRgb(0x2E, 0x7D, 0x32)))
                ++background;
            else if (near(line[x], qRgb(0xFF, 0xFF, 0xFF)))
                ++heading;
        }
    }
    const qint64 all = qint64(shot.width()) * shot.height();
    return all > 0 && background * 2 > all && heading > 20;
}

// The map tab as the desk shows it: the current tab of an order's detail pane.
class MapPane : public DetailPane {
public:
    explicit MapPane(QWidget* parent)
        : DetailPane({QStringLiteral("주변기사")}, *Registry::instance().put<TabBarController>(),
                     parent) {
        rebuildTabs();
    }

protected:
    bool hasOrder() const override { return true; }
    QString selectedOrderKey() const override { return QStringLiteral("1"); }
    QWidget* makeTab(int, bool, QWidget* parent) override {
        return new TabPage4(QStringLiteral("37.5"), QStringLiteral("127.0"), QStringLiteral("null"),
                            parent);
    }
};

// The first web view of a run: a window of the program's size stands in for the desk; once it
// has shown its first frame and the start's after-frame work (AppStart::afterFirstFrame) has
// ended, the map tab is built, as a click on it builds it. Reports the time from that click to the
// end of the first paint inside the web view ("webview"), to the end of the map page's load
// ("loaded") and to the page's text on the screen ("text"); or, where the tab cannot show the
// page, the reason it gives instead ("notice"). With "--at-once" the click comes at the first
// frame, while the after-frame work has only been started. With "--after-idle" it comes once the
// start's idle work (which starts the browser engine) has had its time, as a user's first click
// on the tab would. At the click it reports whether the OpenGL context that the engine renders
// through had been made ("context 1" or "context 0") and whether an OpenGL driver was mapped
// ("driver 1" or "driver 0"); once the page is seen, whether the window is still the native
// window it was ("window kept" or "window new"), then hides the pane and reports the hidden
// page's lifecycle state ("hidden page 1": frozen).
int runWebView(int argc, char** argv) {
    WebEngineLoader::prepareBeforeApplication();
    QApplication app(argc, argv);
    const bool afterIdle = app.arguments().contains(QStringLiteral("--after-idle"));
    const bool atOnce = app.arguments().contains(QStringLiteral("--at-once"));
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
    bool loaded = false;
    bool seen = false;
    WId windowId = 0;
    QWidget* pane = nullptr;
    QTimer look;
    look.setInterval(4);
    auto done = [&] {
        if (!loaded || !seen)
            return;
        // The window the view appeared in is the one the user had, not one made again.
        std::printf("window %s\n", shown->winId() == windowId ? "kept" : "new");
        // A map out of sight runs nothing: its page is frozen (1) once its pane is hidden.
        pane->hide();
        QTimer::singleShot(200, &app, [&] {
            QObject* page = nullptr;
            for (QObject* o : shown->findChildren<QObject*>())
                if (o->inherits("QWebEnginePage"))
                    page = o;
            std::printf("hidden page %d\n", page ? page->property("lifecycleState").toInt() : -1);
            std::fflush(stdout);
            QTimer::singleShot(0, &app, &QCoreApplication::quit);
        });
    };
    QObject::connect(&look, &QTimer::timeout, &app, [&] {
        auto* notice = shown->findChild<QWidget*>(QStringLiteral("webViewNotice"));
        if (notice && notice->isVisible()) {
            look.stop();
            const QLabel* why = notice->findChild<QLabel*>();
            std::printf("notice %s\n",
                        qPrintable(why ? why->text().replace(u'\n', u' ') : QString()));
            std::fflush(stdout);
            QTimer::singleShot(0, &app, &QCoreApplication::quit);
            return;
        }
        QWidget* view = nullptr;
        for (QWidget* w : shown->findChildren<QWidget*>())
            if (qstrcmp(w->metaObject()->className(), "QWebEngineView") == 0)
                view = w;
        if (!showsText(view))
            return;
        look.stop();
        seen = true;
        std::printf("text %lld\n", static_cast<long long>(click.nsecsElapsed()));
        std::fflush(stdout);
        done();
    });
    auto openTab = [&] {
        webViewPaint = std::make_unique<FirstPaint>(inWebView, [&] {
            std::printf("webview %lld\n", static_cast<long long>(click.nsecsElapsed()));
            std::fflush(stdout);
        });
        // Named before the application, the context is made only when it is valid.
        const QOpenGLContext* shared = QOpenGLContext::globalShareContext();
        std::printf("context %d\ndriver %d\n", shared && shared->isValid() ? 1 : 0,
                    openGLDriverMapped() ? 1 : 0);
        std::fflush(stdout);
        windowId = shown->winId();
        click.start();
        pane = new MapPane(shown);
        layout->addWidget(pane, 0, Qt::AlignRight);
        look.start();
        QObject::connect(findController<WebViewControllerForEach>()->webviewController(),
                         &WebMessagePort::loadFinished, &app, [&](bool ok) {
                             std::printf("loaded %lld %d\n",
                                         static_cast<long long>(click.nsecsElapsed()), ok);
                             std::fflush(stdout);
                             loaded = true;
                             done();
                         });
    };
    FirstPaint windowPaint(FirstPaint::anyWidget, [&] {
        AppStart::afterFirstFrame();
        if (atOnce) {
            QTimer::singleShot(0, &app, openTab);
            return;
        }
        if (afterIdle) {
            // The start's idle work runs after the first frame; a user reaches the tab later.
            QTimer::singleShot(0, [&] {
                QThreadPool::globalInstance()->waitForDone();
                AppStart::warmUpWebViewsAfter(shown);
                shown->update();
                QTimer::singleShot(kUserReachesTabMs, &app, openTab);
            });
            return;
        }
        QTimer::singleShot(0, [&] {
            QThreadPool::globalInstance()->waitForDone();
            openTab();
        });
    });
    // Whatever happens, the child ends.
    QTimer::singleShot(30000, &app, &QCoreApplication::quit);
    window->show();
    return AppStart::exec(app, std::move(window));
}

struct Child {
    double execToFrameMs = 0;
    double dashboardMs = 0;
    double webViewMs = 0;
    double loadedMs = 0;
    double textMs = 0;
    // How long after the first frame the screen showed it; -1 never, NaN not looked at.
    double screenMs = qQNaN();
    QString notice;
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
    if (!process.waitForFinished(40000)) {
        process.kill();
        process.waitForFinished();
    }
    Child result;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        if (line.startsWith("notice "))
            result.notice = QString::fromUtf8(line.mid(7));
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
        else if (parts[0] == "text")
            result.textMs = double(parts[1].toLongLong()) / 1e6;
        else if (parts[0] == "screen")
            result.screenMs = parts[1].toDouble();
    }
    return result;
}

} // namespace

// Fresh processes that each open the map tab once, after a warm-up one: at the first frame (the
// engine cold) once the start's after-frame work has ended and while it runs, and a user's moment
// later (the engine started at idle).
int timeWebView(int rounds) {
    const std::map<std::string, QStringList> kinds = {
        {"cold", {}},
        {"at once", {QStringLiteral("--at-once")}},
        {"after idle", {QStringLiteral("--after-idle")}}};
    const std::map<std::string, const char*> described = {
        {"cold", "clicked at the first frame once the start's after-frame work has ended (engine "
                 "not started, OpenGL driver mapped)"},
        {"at once", "clicked at the first frame, the start's after-frame work just started "
                    "(engine not started, OpenGL driver being mapped)"},
        {"after idle", "clicked 2 s after the first frame (engine started at idle)"}};
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("xcb"))
        std::printf("(not under an X server: the text on screen may never be seen; run with "
                    "QT_QPA_PLATFORM=xcb and DISPLAY set)\n");
    Interleaved opens;
    std::map<std::string, std::vector<double>> paint, loaded;
    for (const auto& [name, extra] : kinds) {
        const std::string kind = name;
        const QStringList arguments = QStringList{QStringLiteral("--child-webview")} + extra;
        opens.addMeasured(kind, [&paint, &loaded, kind, arguments] {
            const Child child = runChild(QCoreApplication::applicationFilePath(), arguments);
            if (!child.notice.isEmpty())
                std::printf("the tab shows no page: %s\n", qPrintable(child.notice));
            paint[kind].push_back(child.webViewMs);
            loaded[kind].push_back(child.loadedMs);
            return child.textMs > 0 && child.loadedMs > 0 ? child.textMs : -1.0;
        });
    }
    if (!opens.run(rounds))
        return 1;
    std::printf("from the click on the map tab, %d fresh processes each; minimum and median in "
                "ms\n",
                rounds);
    for (const std::string kind : {"cold", "at once", "after idle"}) {
        // The first of each is the unmeasured warm-up.
        paint[kind].erase(paint[kind].begin());
        loaded[kind].erase(loaded[kind].begin());
        const Timings& text = opens[kind];
        std::printf("%s:\n"
                    "  the page's text on screen         %8.1f %8.1f (goal <= 1000)\n"
                    "  first paint inside the web view   %8.1f %8.1f\n"
                    "  the map page loaded               %8.1f %8.1f\n",
                    described.at(kind), text.min(), text.median(), Timings{paint[kind]}.min(),
                    Timings{paint[kind]}.median(), Timings{loaded[kind]}.min(),
                    Timings{loaded[kind]}.median());
    }
    return 0;
}

int main(int argc, char** argv) {
    // The benchmarks run from a folder of their own; the plugins are where the build put them.
    PluginFile::setFolder(BuildPaths::plugins());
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
    // Under X, how long after its first frame each start's page was on the screen (-1: never).
    std::vector<double> onScreen;
    starts.addMeasured("sign-in page", [&] {
        const Child child = runChild(program, {QStringLiteral("signin"), configFile});
        if (!qIsNaN(child.screenMs))
            onScreen.push_back(child.screenMs);
        return child.execToFrameMs > 0 ? child.execToFrameMs : -1.0;
    });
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
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("xcb")) {
        std::printf("(not under an X server: whether the first frame reached the screen is not "
                    "checked; run with QT_QPA_PLATFORM=xcb and DISPLAY set)\n");
        return 0;
    }
    const auto atOnce = std::count(onScreen.begin(), onScreen.end(), 0.0);
    const auto never = std::count(onScreen.begin(), onScreen.end(), -1.0);
    const double latest =
        onScreen.empty() ? 0 : *std::max_element(onScreen.begin(), onScreen.end());
    std::printf("sign-in page's first frame read back from the X screen: %lld of %zu starts at "
                "once, %lld later (at most %.1f ms), %lld not within 2 s\n",
                static_cast<long long>(atOnce), onScreen.size(),
                static_cast<long long>(qsizetype(onScreen.size()) - atOnce - never), latest,
                static_cast<long long>(never));
    return onScreen.empty() || never > 0 ? 1 : 0;
}
