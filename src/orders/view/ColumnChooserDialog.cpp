/*
 * Lets the user pick grid columns through checkable chips and hands the caller the full list of
 * checked titles after every toggle. The constructor makes the chips from the column layout and
 * keeps them in m_chips, which apply() reads back to form the choice. Leaving by the button or
 * through reject() runs the same click handler, which calls the caller's confirm step and then
 * closes. A private flow layout wraps the chips, and its height for a given width sets how tall
 * the scroll area must at least be.
 */
#include "orders/view/ColumnChooserDialog.h"

#include "platform/GridColumnLayout.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr int kWidth = 520;
constexpr int kChipSpacing = 8;

// Chips side by side, wrapping onto the next line when the row is full.
class ChipFlowLayout : public QLayout {
public:
    explicit ChipFlowLayout(QWidget* parent) : QLayout(parent) {}
    ~ChipFlowLayout() override {
        // The layout owns its items, so each is taken out and deleted; takeAt(0) returns null on
        // an empty list, which ends the loop. The chips themselves belong to their parent widget
        // and are not deleted with the items.
        while (QLayoutItem* item = takeAt(0))
            delete item;
    }

    void addItem(QLayoutItem* item) override { m_items.append(item); }
    int count() const override { return int(m_items.size()); }
    // value() gives null for an index out of range, as Qt expects when it walks a layout until
    // there are no more items.
    QLayoutItem* itemAt(int i) const override { return m_items.value(i); }
    QLayoutItem* takeAt(int i) override {
        return i >= 0 && i < m_items.size() ? m_items.takeAt(i) : nullptr;
    }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    // Runs the placing pass without moving a chip. A height of 0 does no harm, since arrange()
    // reads only the rectangle's position and width.
    int heightForWidth(int width) const override { return arrange({0, 0, width, 0}, false); }
    QSize sizeHint() const override { return minimumSize(); }
    // The largest single chip plus the margins: the layout may shrink to one chip per line, and
    // the height of the wrapped lines comes from heightForWidth().
    QSize minimumSize() const override {
        QSize size;
        for (const QLayoutItem* item : m_items)
            size = size.expandedTo(item->minimumSize());
        const QMargins m = contentsMargins();
        return size + QSize(m.left() + m.right(), m.top() + m.bottom());
    }
    void setGeometry(const QRect& rect) override {
        QLayout::setGeometry(rect);
        arrange(rect, true);
    }

private:
    // Walks the chips left to right and returns the height used, margins included. With no
    // margins, a width of 300 and three chips of 100 by 30, the first two stand at x 0 and 108;
    // the third would end at 316, so it goes to x 0, y 38, and the result is 68.
    int arrange(const QRect& rect, bool place) const {
        const QRect area = rect.marginsRemoved(contentsMargins());
        int x = area.x();
        int y = area.y();
        int lineHeight = 0;
        for (QLayoutItem* item : m_items) {
            const QSize size = item->sizeHint();
            // QRect::right() is one less than x plus width, hence the + 1. The lineHeight test
            // keeps a chip wider than the whole row on the line it starts, instead of leaving an
            // empty line above it.
            if (x + size.width() > area.right() + 1 && lineHeight > 0) {
                x = area.x();
                y += lineHeight + kChipSpacing;
                lineHeight = 0;
            }
            if (place)
                item->setGeometry({QPoint(x, y), size});
            x += size.width() + kChipSpacing;
            lineHeight = std::max(lineHeight, size.height());
        }
        return y + lineHeight - rect.y() + contentsMargins().bottom();
    }

    QList<QLayoutItem*> m_items;
};

const QString kChipStyle = QStringLiteral(
    "QPushButton { border: 1px solid #8a8886; border-radius: 14px; padding: 5px 14px;"
    " background: white; color: #201f1e; }"
    "QPushButton:checked { background: #323130; border-color: #323130; color: white; }"
    "QPushButton:focus { border-color: #3E8AFB; }");
} // namespace

ColumnChooserDialog::ColumnChooserDialog(const GridColumnLayout& columns, Apply apply,
                                         std::function<void()> confirm, QWidget* parent)
    : ModalDialog(parent), m_apply(std::move(apply)),
      m_confirm(new QPushButton(QStringLiteral("확인"), this)) {
    setWindowTitle(QStringLiteral("컬럼선택"));
    setObjectName(QStringLiteral("columnChooser"));
    setFixedWidth(kWidth);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 20);
    layout->setSpacing(12);
    auto* titleRow = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("컬럼선택"), this);
    title->setObjectName(QStringLiteral("dialogTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    title->setFont(bold);
    titleRow->addWidget(title);
    titleRow->addStretch();
    m_confirm->setObjectName(QStringLiteral("columnChooserConfirm"));
    m_confirm->setDefault(true);
    titleRow->addWidget(m_confirm);
    layout->addLayout(titleRow);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    layout->addWidget(divider);

    auto* field = new QWidget;
    auto* flow = new ChipFlowLayout(field);
    flow->setContentsMargins(0, 0, 0, 0);
    const QStringList shown = columns.shown();
    for (const QString& title : columns.allTitles()) {
        // A required column gets no chip, so its title is not in the list given to m_apply either.
        if (columns.required.contains(title))
            continue;
        auto* chip = new QPushButton(title, field);
        chip->setCheckable(true);
        // Set before toggled is connected, so that filling the dialog does not call apply() with a
        // half-built list.
        chip->setChecked(shown.contains(title));
        chip->setStyleSheet(kChipStyle);
        chip->setCursor(Qt::PointingHandCursor);
        connect(chip, &QPushButton::toggled, this, &ColumnChooserDialog::apply);
        flow->addWidget(chip);
        m_chips.append(chip);
    }
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(field);
    // The chips take the keys; the area around them is no stop of its own.
    scroll->setFocusPolicy(Qt::NoFocus);
    // 520 - 60 gives 460, which is 20 less than the 480 between the side margins, so the height is
    // reckoned for a slightly narrower row than the dialog offers.
    scroll->setMinimumHeight(flow->heightForWidth(kWidth - 60) + 4);
    layout->addWidget(scroll, 1);

    connect(m_confirm, &QPushButton::clicked, this, [this, confirm] {
        if (confirm)
            confirm();
        closeByButton();
    });
}

// Goes through the button so that the confirm step is not skipped. click() does nothing on a
// disabled button, so m_confirm has to stay enabled for this to close the dialog.
void ColumnChooserDialog::reject() {
    m_confirm->click();
}

// Collects the whole choice anew on each toggle, in chip order rather than the order of the taps;
// with no chip checked the list is empty. The chip's text serves as the column's title, so it must
// stay unchanged. m_apply is called without a test, unlike confirm, so the caller must supply it.
void ColumnChooserDialog::apply() {
    QStringList chosen;
    for (const QPushButton* chip : std::as_const(m_chips))
        if (chip->isChecked())
            chosen.append(chip->text());
    m_apply(chosen);
}
