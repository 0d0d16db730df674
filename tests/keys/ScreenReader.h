#pragma once

#include <QAccessible>
#include <QPointer>
#include <QStringList>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

// A screen reader as the program's accessibility events reach one: it learns where the focus is
// from the focus events alone, reads the focused control's name as it is told the focus and again
// when told that name changed, and speaks the alerts it is sent. What it hears is only what the
// events carry, so a name that changes unannounced, or a focus moved without a word, shows here as
// it would to a user listening.
namespace ScreenReader {
struct Heard {
    QPointer<QObject> focus;
    QString name;                     // what it last said of the control with the focus
    QStringList alerts;               // the alerts it spoke, in order
    QList<QPointer<QObject>> told;    // every object it was told the focus moved to
    QList<QPointer<QObject>> renamed; // every object it was told has a new name
};

inline Heard& heard() {
    static Heard h;
    return h;
}

inline QString nameOf(QAccessibleInterface* face) {
    return face ? face->text(QAccessible::Name) : QString();
}

inline void listen(QAccessibleEvent* event) {
    Heard& h = heard();
    QAccessibleInterface* face = event->accessibleInterface();
    switch (event->type()) {
    case QAccessible::Focus:
        h.focus = event->object();
        h.told << event->object();
        // Focus on an item (a table's cell, a list's row) is told with the item's own interface.
        h.name = nameOf(face);
        break;
    case QAccessible::NameChanged:
        if (event->child() < 0)
            h.renamed << event->object();
        if (event->object() && event->object() == h.focus.data() && event->child() < 0)
            h.name = nameOf(face);
        break;
    case QAccessible::Alert: {
        QString said = nameOf(face);
        if (face && !face->text(QAccessible::Description).isEmpty())
            said += QLatin1Char(' ') + face->text(QAccessible::Description);
        h.alerts << said;
        break;
    }
    default:
        break;
    }
}

// Starts listening: the platform's accessibility is switched on as a screen reader's arrival
// switches it on, so the widgets send their events.
inline void start() {
    QAccessible::installUpdateHandler(listen);
    if (QPlatformAccessibility* platform =
            QGuiApplicationPrivate::platformIntegration()->accessibility())
        platform->setActive(true);
}

inline void forget() {
    heard() = Heard{};
}
} // namespace ScreenReader
