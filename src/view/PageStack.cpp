#include "view/PageStack.h"

#include "platform/Log.h"
#include "view/FitScroll.h"
#include "view/InfoBar.h"

#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

PageStack::PageStack(QWidget* parent) : QStackedWidget(parent) {}

void PageStack::addPage(Factory factory) {
    m_factories << std::move(factory);
    m_pages << nullptr;
    // An empty holder keeps the page's place until the page is built into it.
    auto* holder = new QWidget(this);
    // A page's bars lie within the page, not over the navigation beside it, and stay with it:
    // they go out of sight with their page and are there again when it is shown.
    InfoBarLayer::makeHost(holder);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    addWidget(holder);
}

void PageStack::addPages(const QList<NavigationItem>& items, const QList<Entry>& table) {
    for (const NavigationItem& item : items) {
        const auto entry = std::find_if(table.begin(), table.end(),
                                        [&item](const Entry& e) { return e.title == item.title; });
        if (entry == table.end())
            qCWarning(lcView).noquote() << "no page for the navigation item" << item.title;
        addPage(entry != table.end() ? entry->build : Factory());
    }
}

void PageStack::showPage(int index) {
    if (m_factories.isEmpty())
        return;
    index = qBound(0, index, pageCount() - 1);
    QWidget* holder = widget(index);
    if (!m_pages.at(index) && m_factories.at(index)) {
        QWidget* built = m_factories.at(index)(holder);
        m_pages[index] = built;
        // A page larger than the room the window has scrolls.
        holder->layout()->addWidget(FitScroll::around(built));
    }
    setCurrentIndex(index);
}

QWidget* PageStack::page(int index) const {
    return m_pages.value(index);
}

QWidget* PageStack::currentPage() const {
    return page(currentIndex());
}
