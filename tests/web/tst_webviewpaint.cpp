#include "BuildPaths.h"
#include "TestMain.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

// The first web view of a run, under a real X server (offscreen shows nothing of this): opened as
// the desk's map tab is opened, in its detail pane, it shows its page on the screen without a
// reload or a resize, or the tab says why it cannot. The X server is one of the test's own, on a
// display it picks free.
class TestWebViewPaint : public QObject {
    Q_OBJECT

    QProcess m_xserver;
    QString m_display;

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

    // Opened at once, and once the engine has been started at idle (the program's way: the
    // first map then takes over the engine's spare page).
    void theFirstWebViewShowsItsPageOrSaysWhyNot_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("engine started by the tab") << QStringList{};
        QTest::newRow("engine started at idle") << QStringList{QStringLiteral("--after-idle")};
    }
    void theFirstWebViewShowsItsPageOrSaysWhyNot() {
        QFETCH(QStringList, arguments);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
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
        QVERIFY2(out.contains(QRegularExpression(QStringLiteral("^text \\d+$"),
                                                 QRegularExpression::MultilineOption)),
                 qPrintable(QStringLiteral("the web view stayed white on the screen:\n") + out +
                            errors));
    }
};

DD_TEST(TestWebViewPaint)
#include "tst_webviewpaint.moc"
