#pragma once

#include <QObject>

// Where the sign-in page's picture carousel stands, shared by the sign-in controller (which moves
// it on a timer) and the page's carousel view (which shows it). Pages are counted without end:
// page i shows slide i modulo the number of slides.
class CarouselPosition : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // A carousel view attaches while it is on screen; with none attached nothing moves.
    void attach() { ++m_clients; }
    void detach() { m_clients = qMax(0, m_clients - 1); }
    bool hasClients() const { return m_clients > 0; }

    double page() const { return m_page; }
    // The view reports where it stands while it scrolls or is swiped.
    void setPage(double page) { m_page = page; }

    void animateToPage(int page, int durationMs) { Q_EMIT animateRequested(page, durationMs); }
    void jumpToPage(int page) {
        m_page = page;
        Q_EMIT jumpRequested(page);
    }

Q_SIGNALS:
    void animateRequested(int page, int durationMs);
    void jumpRequested(int page);

private:
    int m_clients = 0;
    double m_page = 0;
};
