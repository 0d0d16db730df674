#include "BuildPaths.h"
#include "TestMain.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

// The web views' OpenGL under a real X server (offscreen shows nothing of this, and makes no
// OpenGL context): the start maps no OpenGL driver before its first frame, and the first web
// view, opened as the desk's map tab is opened, in its detail pane, shows its page on the screen
// without a reload or a resize, or the tab says why it cannot. The X server is one of the test's
// own, on a display it picks free.
class TestWebViewPaint : public QObject {
    Q_OBJECT

    QProcess m_xserver;
    QString m_display;

    QProcessEnvironment underX() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
        return env;
    }

private Q_SLOTS:
    void initTestCase() {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            QSKIP("Xvfb is not installed (scripts/install-deps.sh installs it): no X server to "
                  "paint on");
        // Xvfb picks a free display itself and writes its number to the descriptor named.
        m_xserver.setProgram(xvfb);
        m_xserver.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"),
                                QStringLiteral("-screen"), QStringLiteral("0"),
                                QStringLiteral("1600x900x24"), QStringLiteral("-nolisten"),
                                QStringLiteral("tcp")});
        m_xserver.start();
        if (!m_xserver.waitForStarted(10000))
            QSKIP("Xvfb could not be started here: no X server to paint on");
        QTRY_VERIFY_WITH_TIMEOUT(
            m_xserver.bytesAvailable() > 0 || m_xserver.state() == QProcess::NotRunning, 15000);
        const QByteArray number = m_xserver.readAllStandardOutput().trimmed();
        if (number.isEmpty() || m_xserver.state() == QProcess::NotRunning)
            QSKIP("Xvfb could not open a display here: no X server to paint on");
        m_display = QStringLiteral(":") + QString::fromLatin1(number);
    }

    void cleanupTestCase() {
        if (m_xserver.state() != QProcess::NotRunning) {
            m_xserver.terminate();
            if (!m_xserver.waitForFinished(5000))
                m_xserver.kill();
        }
    }

    // The context the engine renders through is made with the first web view or at idle, not
    // while the application starts: under X, making it maps the OpenGL driver (with Mesa's
    // software driver, LLVM), which took 150 to 300 ms before the sign-in page's first frame.
    void theStartMapsNoOpenGLDriverBeforeItsFirstFrame() {
        QTemporaryDir dir;
        QFile config(dir.filePath(QStringLiteral("start.env")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write("API_HOST=http://127.0.0.1:9\n");
        config.close();
        QProcess child;
        child.setProcessEnvironment(underX());
        child.start(BuildPaths::programStart(), {QStringLiteral("libraries"), config.fileName()});
        QVERIFY2(child.waitForStarted(10000), qPrintable(child.errorString()));
        QVERIFY(child.waitForFinished(60000));
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        // Under X indeed, with Qt's OpenGL dispatch libraries linked but no driver behind them.
        QVERIFY2(out.contains(QStringLiteral("libQt6XcbQpa.so")), qPrintable(out));
        const QRegularExpression driver(
            QStringLiteral(R"(^library .*/(lib(GLX|EGL)_\w+|libLLVM[-\w.]*|libgallium[-\w.]*|)"
                           R"(\w+_dri)\.so.*$)"),
            QRegularExpression::MultilineOption);
        const QRegularExpressionMatch mapped = driver.match(out);
        QVERIFY2(!mapped.hasMatch(), qPrintable(mapped.captured(0)));
    }

    // Opened at the first frame, once the start's after-frame work has mapped the OpenGL driver
    // and while it maps it, and once the engine has been started at idle (the program's way: the
    // first map then takes over the engine's spare page). The shared context is made by the
    // first web view in the first two, by the idle warm-up, before the click, in the last. What
    // the child says at the click, when it is certain then.
    void theFirstWebViewShowsItsPageOrSaysWhyNot_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("atClick");
        QTest::newRow("engine started by the tab")
            << QStringList{}
            << QStringList{QStringLiteral("context 0"), QStringLiteral("driver 1")};
        QTest::newRow("engine started by the tab, driver being mapped")
            << QStringList{QStringLiteral("--at-once")} << QStringList{QStringLiteral("context 0")};
        QTest::newRow("engine started at idle")
            << QStringList{QStringLiteral("--after-idle")}
            << QStringList{QStringLiteral("context 1"), QStringLiteral("driver 1")};
    }
    void theFirstWebViewShowsItsPageOrSaysWhyNot() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, atClick);
        QProcess child;
        child.setProcessEnvironment(underX());
        child.start(BuildPaths::webViewChild(),
                    QStringList{QStringLiteral("--child-webview")} + arguments);
        QVERIFY2(child.waitForStarted(10000), qPrintable(child.errorString()));
        QVERIFY(child.waitForFinished(60000));
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        const QString errors = QString::fromUtf8(child.readAllStandardError());
        const QRegularExpressionMatch notice =
            QRegularExpression(QStringLiteral("^notice (.+)$"), QRegularExpression::MultilineOption)
                .match(out);
        if (notice.hasMatch()) {
            // The tab says why it shows no page, in Korean.
            QVERIFY2(notice.captured(1).contains(QRegularExpression(QStringLiteral("[가-힣]"))),
                     qPrintable(out));
            qInfo() << "the web engine cannot run here; the tab says:" << notice.captured(1);
            return;
        }
        QVERIFY2(out.contains(QRegularExpression(QStringLiteral("^loaded \\d+ 1$"),
                                                 QRegularExpression::MultilineOption)),
                 qPrintable(QStringLiteral("the page did not load:\n") + out + errors));
        for (const QString& said : atClick)
            QVERIFY2(out.contains(said + u'\n'), qPrintable(said + QStringLiteral(":\n") + out));
        QVERIFY2(out.contains(QRegularExpression(QStringLiteral("^text \\d+$"),
                                                 QRegularExpression::MultilineOption)),
                 qPrintable(QStringLiteral("the web view stayed white on the screen:\n") + out +
                            errors));
        // The view draws into the window's own backing store: the window was not made again
        // (with an OpenGL surface that every later repaint would be composed through).
        QVERIFY2(out.contains(QStringLiteral("window kept\n")), qPrintable(out));
        // Out of sight, the page runs nothing.
        QVERIFY2(out.contains(QStringLiteral("hidden page 1\n")), qPrintable(out + errors));
        // The engine started quietly: contexts shared as it asks, before the application was
        // made, and its account of its renderer left out of the terminal.
        for (const char* noise : {"must be set before QCoreApplication",
                                  "initialized from a plugin", "qt.webenginecontext"})
            QVERIFY2(!errors.contains(QLatin1String(noise)), qPrintable(errors));
    }
};

DD_TEST(TestWebViewPaint)
#include "tst_webviewpaint.moc"
