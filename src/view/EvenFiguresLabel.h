#pragma once

#include <QLabel>

// A one-line label whose digits all take the width of the widest one, so that a counting number
// keeps its place. Qt 6.4 cannot switch a font's tabular figures on, and the shipped face draws
// proportional ones; the label spaces them itself.
class EvenFiguresLabel : public QLabel {
    Q_OBJECT
public:
    explicit EvenFiguresLabel(QWidget* parent = nullptr);

    // How wide `text` is drawn in `font` with even figures.
    static int textWidth(const QString& text, const QFont& font);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
