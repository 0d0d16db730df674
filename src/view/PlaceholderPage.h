#pragma once

#include <QWidget>

// Stands in a shell for a page that is not built yet, showing the page's title.
class PlaceholderPage : public QWidget {
    Q_OBJECT
public:
    explicit PlaceholderPage(const QString& title, QWidget* parent = nullptr);
    QString title() const { return m_title; }

private:
    QString m_title;
};
