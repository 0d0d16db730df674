#pragma once

#include <QString>

class QApplication;
class QTranslator;

// How every window of the program looks, set once at start, before the first widget: the Fusion
// style with our palette and the one style sheet of the program (borders of input boxes, popups
// and dialogs), the shipped fonts, Korean as the default locale with Qt's own Korean texts, and
// the Breeze icons.
// The program and the tests both call install().
namespace Appearance {

// Everything below; the program calls it once, before its first widget.
void install(QApplication& app);
// The style, palette, fonts, style sheet, default locale and icons, without Qt's translations (the
// tests of the layers below the pages read Qt's English error texts).
void installLook(QApplication& app);

// The Breeze resource file: beside the program (where a Windows installation carries it), else
// where the system keeps it. Empty when there is none.
QString breezeResourceFile();
// Registers the Breeze icons under ":/icons/breeze" and makes them the icon theme. False when
// the resource file is missing or cannot be registered.
bool installIcons();
// Qt's own Korean texts (buttons, menus, network errors), owned by `app`; none when the
// catalogue is missing. A second call hands back the translator installed by the first.
QTranslator* installTranslations(QApplication& app);

// The program's style sheet.
QString styleSheet();

} // namespace Appearance
