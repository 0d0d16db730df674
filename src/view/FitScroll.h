#pragma once

class QScrollArea;
class QWidget;

// A holder that gives its content the whole room it has and scrolls it only where that room is
// smaller than the content's minimum size: a window cut to a small screen keeps every control
// within reach. Where the content fits, nothing of the holder shows or acts (no frame, no scroll
// bars, no background of its own, no stop for the Tab key).
namespace FitScroll {

QScrollArea* around(QWidget* content, QWidget* parent = nullptr);

} // namespace FitScroll
