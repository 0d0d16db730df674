#pragma once

// The grid kit: which columns a grid shows, in which order and how wide, and the preferences
// that remember it (QtCore only).
//
// Contract:
// - `allColumns` is the grid model's column list, fixed. `shown` names the shown columns in shown
//   order; `widths` holds a width for every title of `allColumns`. Both are observable: a
//   GridView bound to the layout (GridView::bindLayout) hides, moves and sizes its header
//   sections from them, and writes a user's drag and resize back through move() and setWidth().
// - The titles in `required` are always shown: choose() and load() keep them.
// - Preferences: with keys, save() writes one real per title under `widthPrefix` + title and the
//   shown list under `orderKey`; load() reads them back. A title is written into a key with
//   '%', '/' and '\' percent-encoded, so "출발/시도" stays one key instead of a settings group
//   (titles without those characters give the plain key, e.g. "columnWidths_출발지").
// - A stored shown list is cleaned when read: unknown titles are dropped, repeated ones kept
//   once, and the required titles that it lacks are added at the end.
//
// Example (the owner is a controller; the page binds the grid to it):
//
//     GridColumnLayout columns{deskColumns(), {QStringLiteral("요금"), QStringLiteral("접수번호")},
//                              {QStringLiteral("selectedColumns"),
//                              QStringLiteral("columnWidths_")}};
//     columns.load();                  // at start
//     columns.choose(chosenTitles);    // the column chooser; saves
//     grid->bindLayout(columns, 65);   // drags call move() (saves), resizes setWidth() + save()

#include "platform/GridModel.h"
#include "platform/Rx.h"

#include <QSettings>

// Where a layout is kept in the preferences; an empty order key means "not kept".
struct GridPreferenceKeys {
    QString orderKey;
    QString widthPrefix;
};

class GridColumnLayout {
public:
    GridColumnLayout(QList<GridColumn> allColumns, QStringList required = {},
                     GridPreferenceKeys keys = {});

    const QList<GridColumn> allColumns;
    const QStringList required;
    const GridPreferenceKeys keys;

    RxList<QString> shown;         // shown titles, in shown order
    RxMap<QString, double> widths; // by title

    QStringList allTitles() const;

    // Shows the titles of `allColumns`, in its order, that `titles` holds, plus the required
    // ones (a choice drops any dragged order); then saves.
    void choose(const QStringList& titles);
    // Moves the shown title at `from` to `to`, then saves. False, and nothing stored, when the
    // two are equal or either lies outside `shown`.
    bool move(int from, int to);
    // In memory only; save() stores it.
    void setWidth(const QString& title, double width);

    // Without keys these do nothing. The settings default to the application's.
    void save() const;
    void save(QSettings& settings) const;
    void load();
    void load(const QSettings& settings);

    // `prefix` + `title` as one settings key (see the contract above).
    static QString settingsKey(const QString& prefix, const QString& title);

private:
    QStringList cleaned(const QStringList& titles) const;
};
