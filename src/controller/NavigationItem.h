#pragma once

#include <QString>

// One item of a shell's navigation pane: its icon and title. The shell's view holds the page that
// belongs to it, at the same position.
struct NavigationItem {
    QString icon; // the name of the item's icon
    QString title;

    bool operator==(const NavigationItem&) const = default;
};

enum class PaneDisplayMode { Compact, Open };
