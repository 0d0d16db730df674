#include "TestMain.h"
#include "BuildPaths.h"

#include "FailureText.h"
#include "platform/PluginFile.h"
#include "platform/Registry.h"
#include "view/Appearance.h"
#include "view/InfoBar.h"
#include "web/WebEngineLoader.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

namespace {
// Fails the running test when an error or warning bar it brings up is not fit for the user:
// whatever page a test drives, a failure it meets is said in Korean.
class FailureTextWatch : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* bar = qobject_cast<InfoBar*>(watched);
                bar && (bar->severity() == InfoBarSeverity::Error ||
                        bar->severity() == InfoBarSeverity::Warning)) {
                const QString fault = FailureText::fault(bar->title(), bar->text());
                if (!fault.isEmpty())
                    QTest::qFail(qPrintable(QStringLiteral("failure bar \"%1: %2\": %3")
                                                .arg(bar->title(), bar->text(), fault)),
                                 __FILE__, __LINE__);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

std::vector<TestRegistry::Entry>& TestRegistry::entries() {
    static std::vector<Entry> list;
    return list;
}

namespace {
// Takes "-source NAME" out of the arguments (QTest refuses options it does not know) and hands
// back NAME, or an empty string when the option is not given.
QString takeSourceOption(int& argc, char** argv) {
    QString source;
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && qstrcmp(argv[i], "-source") == 0 && i + 1 < argc) {
            source = QString::fromLocal8Bit(argv[++i]);
            continue;
        }
        argv[kept++] = argv[i];
    }
    argc = kept;
    return source;
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // As the program's main() does.
    WebEngineLoader::prepareBeforeApplication();
    QApplication app(argc, argv);
    // The test programs run from a folder of their own; the plugins are where the build put them.
    PluginFile::setFolder(BuildPaths::plugins());
    QApplication::setOrganizationName(QStringLiteral("dd-tests"));
    // The pages are tested as the program shows them: style, locale, icons. Qt's own texts stay
    // English here, since tests below the pages match Qt's error texts.
    Appearance::installLook(app);
    FailureTextWatch failureTexts;
    app.installEventFilter(&failureTexts);
    const QString source = takeSourceOption(argc, argv);
    int failures = 0;
    int ran = 0;
    for (const auto& entry : TestRegistry::entries()) {
        if (!source.isEmpty() &&
            QFileInfo(QString::fromUtf8(entry.sourceFile)).completeBaseName() != source)
            continue;
        std::unique_ptr<QObject> test = entry.make();
        failures += QTest::qExec(test.get(), argc, argv);
        ++ran;
        Registry::instance().clear();
    }
    // A part of the suite that runs nothing is a misnamed part, not a pass.
    if (ran == 0) {
        fprintf(stderr, "no test class is registered from %s\n", qPrintable(source));
        ++failures;
    }
    // The program ends through its event loop, which lets what must go before the application
    // (the web engine's spare page) go on aboutToQuit: the tests end the same way.
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    app.exec();
    return failures == 0 ? 0 : 1;
}
