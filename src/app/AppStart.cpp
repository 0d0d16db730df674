#include "app/AppStart.h"

#include "app/RootViews.h"
#include "app/StartupRegistrations.h"
#include "controller/LoginController.h"
#include "platform/Config.h"
#include "platform/MultiWindow.h"
#include "platform/NetworkLoader.h"
#include "platform/Registry.h"
#include "view/Appearance.h"
#include "view/FirstFrame.h"
#include "view/FitScroll.h"
#include "view/LoginPage.h"
#include "view/WindowPlacement.h"
#include "web/WebEngineLoader.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QScrollArea>
#include <QThreadPool>
#include <QTimer>

namespace AppStart {

void warmUpWebViewsAfter(QWidget* window) {
    FirstFrame::after(window, [] {
        QTimer::singleShot(kWebViewWarmUpDelayMs, qApp, [] { WebEngineLoader::warmUp(); });
    });
}

void prefetchSignInPage() {
    LoginPage::prefetchPictures();
}

void prepareApplication(QApplication& app) {
    Appearance::install(app);
    QApplication::setOrganizationName(QStringLiteral("Drabellon"));
    QApplication::setApplicationName(QStringLiteral("Reception"));
}

bool loadConfiguration(const QString& path, QWidget* parent) {
    QString reason;
    switch (Config::load(path)) {
    case Config::LoadError::None:
        return true;
    case Config::LoadError::Missing:
        reason = QStringLiteral("파일이 없습니다.");
        break;
    case Config::LoadError::Unreadable:
        reason = QStringLiteral("파일을 열 수 없습니다.");
        break;
    case Config::LoadError::Empty:
        reason = QStringLiteral("설정 값이 없습니다.");
        break;
    }
    QMessageBox box(
        QMessageBox::Critical, QStringLiteral("설정 파일 오류"),
        QStringLiteral("설정 파일을 읽을 수 없어 프로그램을 시작하지 못했습니다.\n%1\n%2")
            .arg(path, reason),
        QMessageBox::Ok, parent);
    box.exec();
    return false;
}

std::unique_ptr<QWidget> run(const StartArguments& start) {
    Registry::instance().put<LoginController>(true);
    auto window = std::make_unique<QMainWindow>();
    QWidget* root = nullptr;
    if (start.mode == StartMode::SubWindow) {
        // The sub window's root registers its own controllers.
        root = new SubApp(start.argument);
    } else {
        StartupRegistrations::registerMainControllers();
        root = new MyApp(*findController<LoginController>());
    }
    // A window cut to a small screen scrolls what it cannot show.
    window->setCentralWidget(FitScroll::around(root));
    setUpWindow(window.get(), start);
    if (start.mode != StartMode::SubWindow)
        FirstFrame::after(window.get(), afterFirstFrame);
    return window;
}

void afterFirstFrame() {
    // The page asks nothing of the server before the sign-in: the transport and its TLS library
    // are loaded once the page is up, so that neither the first frame nor the sign-in's request
    // waits for them.
    NetworkLoader::preload();
    // The web views come after the sign-in; so does the engine's warm-up, but the OpenGL driver
    // it renders through is mapped now, while the user signs in: a map opened before the warm-up
    // then does not wait for it either.
    WebEngineLoader::mapOpenGLDriver();
}

int exec(QApplication& app, std::unique_ptr<QWidget> window) {
    const int code = app.exec();
    // Work the start left to the pool (the transport's preload) ends while the application is
    // there to serve it; then the pages, which hold on to the controllers.
    QThreadPool::globalInstance()->waitForDone();
    window.reset();
    Registry::instance().clear();
    return code;
}

void setUpWindow(QWidget* window, const StartArguments& start) {
    window->setWindowTitle(start.windowTitle());
    // A sub window opens on the screen of the window it was opened from, the main window on the
    // primary screen; no larger than the screen's free area.
    const QString screen = start.mode == StartMode::SubWindow
                               ? qEnvironmentVariable(MultiWindow::kScreenVariable)
                               : QString();
    const bool cut =
        WindowPlacement::fitInto(window, start.windowSize(), WindowPlacement::freeArea(screen));
    // A sub window opens in the middle of its screen, not in a corner over its opener.
    if (start.mode == StartMode::SubWindow && !cut)
        WindowPlacement::centreOn(window, screen);
    window->show();
    if (start.mode == StartMode::SubWindow) {
        window->raise();
        window->activateWindow();
    }
}

} // namespace AppStart
