#pragma once

#include "controller/StartArguments.h"

#include <QString>
#include <memory>

class QApplication;
class QWidget;

// What happens between the program's start and its first window.
namespace AppStart {

// For a start that shows the sign-in page: starts drawing its pictures on a worker while the look
// is installed. Called once the QApplication exists, before prepareApplication().
void prefetchSignInPage();

// The application-wide settings made once the QApplication exists: the look (style, icons,
// locale, translations) and the names that choose where preferences are kept.
void prepareApplication(QApplication& app);

// Loads the configuration file. A missing, unreadable or empty file is explained in a message
// box that names the file, and the answer is false: the start must end there.
bool loadConfiguration(const QString& path, QWidget* parent = nullptr);

// Registers the sign-in controller and the mode's controllers, builds the window for the start
// arguments (the main window or an order sub window) and shows it; the main window does
// afterFirstFrame() once it has shown its first frame.
std::unique_ptr<QWidget> run(const StartArguments& start);

// The main window's work after its first frame, on pool threads: the transport's plugin, and the
// OpenGL driver that the web views' engine renders through (not the engine itself).
void afterFirstFrame();

// Runs the event loop until the program quits, then lets the start's pool work end and the window
// and every registered controller go while the application still exists: a web view or an open
// socket that outlived it would crash the program on its way out. Answers the loop's exit code.
int exec(QApplication& app, std::unique_ptr<QWidget> window);

// Once `window` has shown its first frame and a moment more has passed, starts the browser engine
// for the web views to come (WebEngineLoader::warmUp), so that the first of them shows its page
// sooner. Nothing of the engine is loaded before that frame.
void warmUpWebViewsAfter(QWidget* window);
inline constexpr int kWebViewWarmUpDelayMs = 500;

// Title, size and minimum size (the same, both no larger than the screen's free area allows),
// the place, and for a sub window the taskbar entry and the focus.
void setUpWindow(QWidget* window, const StartArguments& start);

} // namespace AppStart
