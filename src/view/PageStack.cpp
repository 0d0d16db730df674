#include "view/PageStack.h"

#include <QVBoxLayout>

PageStack::PageStack(QWidget* parent) : QStackedWidget(parent) {}

void PageStack::addPage(Factory factory) {
    m_factories << std::move(factory);
    m_pages << nullptr;
    // An empty holder keeps the page's place until the page is built into it.
    auto* holder = new QWidget(this);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    addWidget(holder);
}

void PageStack::showPage(int index) {
    if (m_factories.isEmpty())
        return;
    index = qBound(0, index, pageCount() - 1);
    QWidget* holder = widget(index);
    if (!m_pages.at(index)) {
        QWidget* built = m_factories.at(index)(holder);
        m_pages[index] = built;
        holder->layout()->addWidget(built);
    }
    setCurrentIndex(index);
}

QWidget* PageStack::page(int index) const {
    return m_pages.value(index);
}

QWidget* PageStack::currentPage() const {
    return page(currentIndex());
}
