#pragma once

#include <QWidget>

// Stands in a shell for a page that is not built yet: the page's title, and a plain word that
// the page is not available yet.
class PlaceholderPage : public QWidget {
    Q_OBJECT
public:
    explicit PlaceholderPage(const QString& title, QWidget* parent = nullptr);
    QString title() const { return m_title; }
    static QString notAvailableText();

private:
    QString m_title;
};
