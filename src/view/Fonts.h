#pragma once

#include <QStringList>

// The typefaces the program ships: the Pretendard faces compiled into the program, registered
// before the first window so that no page depends on what the machine has installed. The family
// the sign-in page names for its links, "NPSfont", is drawn in the same shipped faces.
namespace Fonts {

// Starts reading the machine's font configuration (fontconfig's files and caches) on a thread of
// its own. Called at the top of main(), before the QApplication exists: that read is most of the
// first font look-up, and making the QApplication takes about as long. The faces' registration
// waits for it.
// Does nothing where Qt does not find fonts through fontconfig.
void readConfigurationEarly();

// Starts registering the shipped faces on a worker, once the QApplication exists, so that the
// rest of the look is installed meanwhile. install() waits for it. Nothing may look up a font of
// ours before install(): a look-up made earlier would keep what it found in the window thread's
// font cache.
void registerInBackground();

// Registers the shipped faces (once; or waits for registerInBackground()), points "NPSfont" at
// them and makes Pretendard the application's font. False when a face could not be registered; the
// program then draws with what the machine has.
bool install();

// The families a page may draw in: the shipped ones.
QStringList shippedFamilies();

} // namespace Fonts
