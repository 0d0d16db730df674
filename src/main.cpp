#include "controller/StartArguments.h"
#include "view/AppPaths.h"
#include "view/AppStart.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    // Read before QApplication takes out the arguments it understands itself.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    // The embedded web view shares the application's graphics context; Qt wants that said before
    // the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    AppStart::prepareApplication(app);

    const StartArguments start = StartArguments::parse(arguments);
    if (!AppStart::loadConfiguration(AppPaths::configFile()))
        return 1;
    const std::unique_ptr<QWidget> window = AppStart::run(start);
    return app.exec();
}
