#pragma once

#include <QJsonObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

enum class StartMode { Main, SubWindow };
enum class SubWindowForm { OfficeOrderEntry, CustomerOrderEntry };

// What the start arguments ask for. The first argument alone chooses the mode: "multi_window"
// opens an order sub window (then the window id and the JSON argument follow), anything else the
// main window.
struct StartArguments {
    StartMode mode = StartMode::Main;
    std::optional<int> windowId;
    // The decoded sub-window argument; an absent, empty or unreadable text is an empty object.
    QJsonObject argument;

    // `arguments` without the program's own name.
    static StartArguments parse(const QStringList& arguments);

    // The office form when `companyLevel` is the number 0 (the text "0" does not count).
    SubWindowForm form() const;
    // Main: 1500 x 800. Sub window: 650 x 900 when `args1` is "customer", else 1500 x 800.
    QSize windowSize() const;
    QString windowTitle() const;
};
