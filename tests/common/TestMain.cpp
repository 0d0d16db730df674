#include "TestMain.h"

#include "platform/Registry.h"
#include "view/Appearance.h"

#include <QApplication>

std::vector<TestRegistry::Factory>& TestRegistry::factories() {
    static std::vector<Factory> list;
    return list;
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // The embedded web view shares the application's graphics context; Qt wants that said before
    // the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("dd-tests"));
    // The pages are tested as the program shows them: style, locale, icons. Qt's own texts stay
    // English here, since tests below the pages match Qt's error texts.
    Appearance::installLook(app);
    int failures = 0;
    for (const auto& make : TestRegistry::factories()) {
        std::unique_ptr<QObject> test = make();
        failures += QTest::qExec(test.get(), argc, argv);
        Registry::instance().clear();
    }
    return failures == 0 ? 0 : 1;
}
