#pragma once

#include <QStringList>

// The typefaces the program ships: the Pretendard faces compiled into the program, registered
// before the first window so that no page depends on what the machine has installed. The family
// the sign-in page names for its links, "NPSfont", is drawn in the same shipped faces.
namespace Fonts {

// Registers the shipped faces (once), points "NPSfont" at them and makes Pretendard the
// application's font. False when a face could not be registered; the program then draws with
// what the machine has.
bool install();

// The families a page may draw in: the shipped ones.
QStringList shippedFamilies();

} // namespace Fonts
