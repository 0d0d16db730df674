// The start-up benchmark's child for the program's own start: links what the program links and
// nothing more, so that it loads just the program's libraries. Prints "frame <monotonic ns>" at
// the end of the sign-in page's first paint; for `signin` under an X server it then reads the
// window back from the screen and prints "screen <ms>", how long after that moment the screen
// showed the frame the window painted (0: at once), or "screen -1" when it did not within two
// seconds; for `dashboard` it confirms a signed-in user and prints "dashboard <ns>" from that
// confirmation to the end of the dashboard's first paint; for `libraries` it prints the shared
// libraries mapped when the first frame is painted, one "library <path>" a line (a test checks
// that the start loads no library it does not need).
//
//   bench_program_start signin|dashboard|libraries CONFIG_FILE

#include "BuildPaths.h"
#include "FirstPaint.h"

#include "app/AppStart.h"
#include "controller/LoginController.h"
#include "controller/StartArguments.h"
#include "platform/PluginFile.h"
#include "platform/Registry.h"
#include "view/Fonts.h"
#include "web/WebEngineLoader.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QSet>
#include <QThreadPool>
#include <memory>
#include <optional>

namespace {

bool inDashboard(QWidget* w) {
    for (; w; w = w->parentWidget())
        if (w->objectName() == QLatin1String("FluentAppRoot"))
            return true;
    return false;
}

void printMappedLibraries() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return;
    QSet<QByteArray> seen;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype slash = line.indexOf('/');
        const QByteArray path = slash < 0 ? QByteArray() : line.mid(slash);
        if (path.contains(".so") && !seen.contains(path)) {
            seen.insert(path);
            std::printf("library %s\n", path.constData());
        }
    }
}

// Prints the mapped libraries at the first paint event, before any work the start leaves for
// after its first frame (which is queued from the same paint) can load something.
class LibrariesAtFirstPaint : public QObject {
public:
    LibrariesAtFirstPaint() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            qApp->removeEventFilter(this);
            printMappedLibraries();
        }
        return false;
    }
};

// Whether the X server shows what `window` painted: its pixels read back from the screen against
// the window's own rendering of itself. Nearly all must match: the line edit's cursor may blink
// between the two.
bool onScreen(QWidget* window) {
    const QImage painted = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage shown = window->screen()
                             ->grabWindow(window->winId())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    if (painted.isNull() || painted.size() != shown.size())
        return false;
    qint64 same = 0;
    for (int y = 0; y < painted.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(painted.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        for (int x = 0; x < painted.width(); ++x)
            same += (a[x] & 0xFFFFFF) == (b[x] & 0xFFFFFF);
    }
    return same * 100 >= qint64(painted.width()) * painted.height() * 99;
}

// Reports "screen <ms>" once the screen shows the window's first frame, looking at once and then
// every 10 ms for two seconds, or "screen -1"; then quits.
void reportScreen(QWidget* window) {
    const auto report = [](double ms) {
        std::printf("screen %.1f\n", ms);
        std::fflush(stdout);
        QCoreApplication::quit();
    };
    auto since = std::make_shared<QElapsedTimer>();
    since->start();
    if (onScreen(window)) {
        report(0);
        return;
    }
    auto* look = new QTimer(qApp);
    QObject::connect(look, &QTimer::timeout, qApp, [window, look, since, report] {
        const bool seen = onScreen(window);
        if (!seen && since->elapsed() < 2000)
            return;
        look->stop();
        report(seen ? double(since->nsecsElapsed()) / 1e6 : -1.0);
    });
    look->start(10);
}

} // namespace

// The program's start, as main() makes it.
int main(int argc, char** argv) {
    // The benchmarks run from a folder of their own; the plugins are where the build put them.
    PluginFile::setFolder(BuildPaths::plugins());
    if (argc < 3)
        return 2;
    Fonts::readConfigurationEarly();
    const QString configFile = QString::fromLocal8Bit(argv[2]);
    const bool dashboard = qstrcmp(argv[1], "dashboard") == 0;
    const bool signIn = qstrcmp(argv[1], "signin") == 0;
    WebEngineLoader::prepareBeforeApplication();
    QApplication app(argc, argv);
    AppStart::prefetchSignInPage();
    AppStart::prepareApplication(app);
    if (!AppStart::loadConfiguration(configFile))
        return 1;
    QElapsedTimer step;
    std::unique_ptr<FirstPaint> dashboardPaint;
    QWidget* shown = nullptr;
    FirstPaint signInPaint(FirstPaint::anyWidget, [&] {
        reportMoment("frame");
        if (!dashboard) {
            // Read after the moment is taken, so that the check costs the start nothing.
            if (signIn && QGuiApplication::platformName() == QLatin1String("xcb"))
                reportScreen(shown);
            else
                QCoreApplication::quit();
            return;
        }
        // A user signs in seconds after the page appears, when the work the start leaves for
        // after the first frame (queued in the same pass as this call) has long ended.
        QTimer::singleShot(0, [&] {
            QThreadPool::globalInstance()->waitForDone();
            LoginController& login = *findController<LoginController>();
            User user;
            user.user_id = 1;
            user.user_name = QStringLiteral("관리자");
            user.CompanyLevel = 0;
            user.user_level = 1;
            login.user = user;
            dashboardPaint = std::make_unique<FirstPaint>(inDashboard, [&] {
                std::printf("dashboard %lld\n", static_cast<long long>(step.nsecsElapsed()));
                QCoreApplication::quit();
            });
            step.start();
            login.isAdmitted = true;
        });
    });
    std::unique_ptr<QWidget> window = AppStart::run(StartArguments::parse({}));
    shown = window.get();
    // Installed after the start's own filters, so that it sees the paint event first.
    std::optional<LibrariesAtFirstPaint> libraries;
    if (qstrcmp(argv[1], "libraries") == 0)
        libraries.emplace();
    return AppStart::exec(app, std::move(window));
}
