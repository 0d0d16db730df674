// The program's start, against a bare Qt Widgets window, side by side in one run. Goals: exec to
// the sign-in page's first frame at most 1.2 times exec to a bare window's first frame, and the
// step from the sign-in to the dashboard's first paint at most half of what it was.
//
//   bench_startup [rounds]   each round starts one process per kind, alternately; medians
//
// Every kind runs from this one executable, so that each pays the same loading of the same
// libraries, on the same platform, in a window of the program's size. Beside the bare window, a
// bare window that shows one line of Korean text tells what the first text costs by itself: the
// font database, the fallback to a Korean font and its glyphs, which a page with text cannot skip.
//
// A child process reports, on its standard output, the monotonic clock at its first frame (the
// end of the first paint of its window); the parent takes exec as the moment it started the
// process. The dashboard step is measured inside the child: from the user's confirming the
// sign-in (the sign-in controller holds the user already) to the end of the dashboard's first
// paint. The server address is a closed local port, so that requests fail at once.

#include "controller/LoginController.h"
#include "controller/StartArguments.h"
#include "platform/Registry.h"
#include "view/AppStart.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

namespace {

qint64 monotonicNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Calls `done` once, when the first paint pass that paints a widget that `matches` has ended.
// Watches the whole application, because showing a window may paint it at once.
class FirstPaint : public QObject {
public:
    FirstPaint(std::function<bool(QWidget*)> matches, std::function<void()> done)
        : m_matches(std::move(matches)), m_done(std::move(done)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_seen && watched->isWidgetType() &&
            m_matches(static_cast<QWidget*>(watched))) {
            m_seen = true;
            qApp->removeEventFilter(this);
            // The children paint after their parent in the same pass; a zero timer fires after it.
            QTimer::singleShot(0, this, [this] { m_done(); });
        }
        return false;
    }

private:
    std::function<bool(QWidget*)> m_matches;
    std::function<void()> m_done;
    bool m_seen = false;
};

// A window is painted from its widgets: one covered by opaque children gets no paint event.
bool anyWidget(QWidget*) {
    return true;
}

bool inDashboard(QWidget* w) {
    for (; w; w = w->parentWidget())
        if (w->objectName() == QLatin1String("FluentAppRoot"))
            return true;
    return false;
}

// A bare window of the program's size; with `text`, showing one line of Korean text.
int runBare(int argc, char** argv, bool text) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(StartArguments::parse({}).windowSize());
    if (text)
        (new QLabel(QStringLiteral("전화번호 저장하기"), &window))->move(20, 20);
    FirstPaint watch(anyWidget, [] {
        std::printf("frame %lld\n", static_cast<long long>(monotonicNs()));
        QCoreApplication::quit();
    });
    window.show();
    return app.exec();
}

// The program's own start, as main() makes it, for the sign-in page; then, for `dashboard`, the
// signed-in user's confirmation and the dashboard's first paint.
int runProgram(int argc, char** argv, const QString& configFile, bool dashboard) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    AppStart::prepareApplication(app);
    if (!AppStart::loadConfiguration(configFile))
        return 1;
    QElapsedTimer step;
    std::unique_ptr<FirstPaint> dashboardPaint;
    std::unique_ptr<QWidget> window;
    FirstPaint signInPaint(anyWidget, [&] {
        std::printf("frame %lld\n", static_cast<long long>(monotonicNs()));
        std::fflush(stdout);
        if (!dashboard) {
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
    window = AppStart::run(StartArguments::parse({}));
    return app.exec();
}

struct Child {
    double execToFrameMs = 0;
    double dashboardMs = 0;
};

Child runChild(const QString& mode, const QString& configFile) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const qint64 started = monotonicNs();
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--child"), mode, configFile});
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
    }
    Child result;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() != 2)
            continue;
        if (parts[0] == "frame")
            result.execToFrameMs = double(parts[1].toLongLong() - started) / 1e6;
        else if (parts[0] == "dashboard")
            result.dashboardMs = double(parts[1].toLongLong()) / 1e6;
    }
    return result;
}

double median(QList<double> values) {
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && qstrcmp(argv[1], "--child") == 0) {
        const QByteArray mode = argv[2];
        const QString configFile = QString::fromLocal8Bit(argv[3]);
        if (mode == "bare" || mode == "text")
            return runBare(argc, argv, mode == "text");
        return runProgram(argc, argv, configFile, mode == "dashboard");
    }

    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 15;
    QTemporaryDir dir;
    const QString configFile = dir.filePath(QStringLiteral(".env"));
    QFile config(configFile);
    if (!dir.isValid() || !config.open(QIODevice::WriteOnly))
        return 1;
    config.write("API_HOST=http://127.0.0.1:9\n");
    config.close();

    QList<double> bare, text, signIn, dashboard;
    for (int i = 0; i < rounds; ++i) {
        bare << runChild(QStringLiteral("bare"), configFile).execToFrameMs;
        text << runChild(QStringLiteral("text"), configFile).execToFrameMs;
        signIn << runChild(QStringLiteral("signin"), configFile).execToFrameMs;
        dashboard << runChild(QStringLiteral("dashboard"), configFile).dashboardMs;
    }
    const double bareMs = median(bare);
    const double textMs = median(text);
    const double signInMs = median(signIn);
    const auto times = [](double ms, double base) { return base > 0 ? ms / base : 0.0; };
    std::printf("medians of %d rounds\n", rounds);
    std::printf("exec to first frame, bare window             %8.1f ms\n", bareMs);
    std::printf("exec to first frame, bare window with text   %8.1f ms  (%.2fx the bare window)\n",
                textMs, times(textMs, bareMs));
    std::printf("exec to first frame, sign-in page            %8.1f ms  (%.2fx the bare window,"
                " %.2fx the one with text)\n",
                signInMs, times(signInMs, bareMs), times(signInMs, textMs));
    std::printf("sign-in to dashboard first paint             %8.1f ms\n", median(dashboard));
    return 0;
}
