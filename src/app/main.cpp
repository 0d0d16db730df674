/*
 * Runs the program from raw arguments to exit code: web engine preparation, the QApplication, the
 * look, the configuration, then the window and its event loop.
 */
#include "app/AppStart.h"
#include "controller/StartArguments.h"
#include "view/AppPaths.h"
#include "view/Fonts.h"
#include "web/WebEngineLoader.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    Fonts::readConfigurationEarly();
    // Read before QApplication takes out the arguments it understands itself.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    WebEngineLoader::prepareBeforeApplication();
    QApplication app(argc, argv);
    const StartArguments start = StartArguments::parse(arguments);
    // A sub window shows no sign-in page, so it skips the drawing.
    if (start.mode != StartMode::SubWindow)
        AppStart::prefetchSignInPage();
    AppStart::prepareApplication(app);

    if (!AppStart::loadConfiguration(AppPaths::configFile()))
        return 1;
    return AppStart::exec(app, AppStart::run(start));
}
