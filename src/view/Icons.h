#pragma once

#include <QColor>
#include <QIcon>
#include <QStringList>

class QToolButton;

// Every icon the program shows, in one place. Pages ask by the name they use for a control
// ("search", "swap", the navigation items' "notice", "list", ...) or by the asset name a heading
// picture has ("assets/images/Today.png"). Most come from the Breeze theme, registered at start
// (Appearance::install); the few that Breeze lacks are drawn by us and shipped in our resources.
// Never emoji or symbol characters: no font is sure to hold them.
namespace Icons {

// The icon for `name`; a null icon for a name the map does not know.
QIcon icon(const QString& name);
// The same icon drawn in one colour (white or grey on the dark navigation pane, red on the
// address rows). Breeze draws in dark grey; these places need another.
QIcon tinted(const QString& name, const QColor& color);
// The red of the address rows' buttons (search, clear, stopovers).
inline constexpr QColor kAddressRed{0xE0, 0x30, 0x30};
// A navigation item: grey while not selected, white while selected.
QIcon paneIcon(const QString& name);
// The side the navigation pane draws its icons at: the theme's own grid, on which a one-pixel
// stroke covers whole pixels (drawn at 20 the strokes blur into the dark pane).
inline constexpr int kPaneIconSize = 22;

// A flat button that shows only the icon, with the tool tip that names what it does; drawn in
// `tint` when that is valid.
QToolButton* button(const QString& name, const QString& toolTip, const QColor& tint = QColor(),
                    int size = 18);

// The names the map knows, and the theme icon a name stands for (empty for our own drawings).
QStringList names();
QString themeName(const QString& name);

} // namespace Icons
