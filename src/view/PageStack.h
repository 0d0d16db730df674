#pragma once

#include "controller/NavigationItem.h"

#include <QList>
#include <QStackedWidget>
#include <functional>

// The pages of a shell, each built the first time it is shown: the start builds only the page on
// screen. A page registers the controllers it owns as it is built and finds the shared ones, so a
// controller that more than one page uses is put by each of them (the registry keeps the first).
class PageStack : public QStackedWidget {
    Q_OBJECT
public:
    using Factory = std::function<QWidget*(QWidget* parent)>;
    // A navigation item's page: the item's title and how the page is built.
    struct Entry {
        QString title;
        Factory build;
    };
    // The factory of a page that takes only its parent.
    template <typename Page> static Factory of() {
        return [](QWidget* parent) { return new Page(parent); };
    }

    explicit PageStack(QWidget* parent = nullptr);

    void addPage(Factory factory);
    // Adds the page `table` pairs with each of `items`, in the items' order. An item the table
    // lacks keeps an empty place, so that the pages still stand at their items' indexes.
    void addPages(const QList<NavigationItem>& items, const QList<Entry>& table);
    int pageCount() const { return int(m_factories.size()); }
    // Shows the page at `index` (clamped to the pages), building it first if need be.
    void showPage(int index);
    // The page at `index`, or nullptr while it has not been shown.
    QWidget* page(int index) const;
    QWidget* currentPage() const;

private:
    QList<Factory> m_factories;
    QList<QWidget*> m_pages;
};
