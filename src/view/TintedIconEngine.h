#pragma once

#include <QColor>
#include <QIcon>
#include <QIconEngine>
#include <QList>

// An icon drawn in one colour (and, for a navigation item, in a second colour while selected),
// drawn from its source the first time a size is asked for. A control shows one or two sizes of
// an icon, and drawing every size up front made the tinted icons the dearest part of building a
// page. The sizes offered are the fixed steps below, times the screen's pixel ratio; a request
// between two steps is served from the next larger step, as a pixmap icon holding all of them
// would serve it.
class TintedIconEngine : public QIconEngine {
public:
    static constexpr int kSizes[] = {16, 20, 22, 24, 32, 48};

    TintedIconEngine(const QIcon& source, const QColor& normal, const QColor& selected = {});

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;
    bool isNull() override;

private:
    // The step that serves a request of `size` device pixels, drawn into m_drawn if it is not yet.
    void drawStepFor(const QSize& size);

    QIcon m_source;
    QColor m_normal;
    QColor m_selected; // invalid: no colour of its own while selected
    QIcon m_drawn;     // the steps drawn so far, as a pixmap icon that chooses among them
    QList<int> m_drawnSteps;
};
