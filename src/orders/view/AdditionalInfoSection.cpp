/*
 * Shows up to six labelled text boxes for an order's additional fields, under a title row with a
 * switch that opens and closes them. The number, names and values of the boxes are read from the
 * AdditionalFieldSlots it is given, and typing writes straight back there, so the table can be
 * thrown away and built again without losing input. Opening, closing and changes to the number or
 * names all lead to rebuildTable, which ends by putting the new boxes into the tab order. That
 * last step has an effect only once setTabOrderBefore has named the control that follows.
 */
#include "orders/view/AdditionalInfoSection.h"

#include "controller/AdditionalFieldSlots.h"
#include "orders/controller/AddInfoController.h"
#include "orders/view/OrderFormCells.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace OrderFormCells;

AdditionalInfoSection::AdditionalInfoSection(AddInfoController& form, QWidget* parent)
    : AdditionalInfoSection(form, form.hasAdditionalInfo, form.showAdditionalInfo,
                            QStringLiteral("추가정보"), parent) {}

// The section keeps references to the slots and to both flags, so they must outlive it. With an
// empty `tableHeading` the title row itself is drawn as the heading.
AdditionalInfoSection::AdditionalInfoSection(AdditionalFieldSlots& fields, Rx<bool>& hasFields,
                                             Rx<bool>& isOpen, const QString& tableHeading,
                                             QWidget* parent, bool withSwitch)
    : QWidget(parent), m_form(fields), m_hasFields(hasFields), m_isOpen(isOpen),
      m_titleIsHeading(tableHeading.isEmpty()), m_withSwitch(withSwitch) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kRowSpacing);
    m_toggle = buildToggle();
    column->addWidget(m_toggle);
    m_block = new QWidget;
    auto* block = new QVBoxLayout(m_block);
    block->setContentsMargins(0, 0, 0, 0);
    if (!tableHeading.isEmpty())
        block->addWidget(heading(tableHeading, QStringLiteral("assets/images/additional.png")));
    column->addWidget(m_block);

    follow({&m_hasFields}, this, [this] { m_toggle->setVisible(m_withSwitch && m_hasFields()); });
    // Without a switch nobody could open the block, so it then follows whether there are fields at
    // all.
    Rx<bool>* shows = m_withSwitch ? &m_isOpen : &m_hasFields;
    follow({shows}, this, [this, shows] {
        m_block->setVisible(shows->value());
        // Shown again: the boxes start from the values that will be sent.
        rebuildTable();
    });
    // The values are left out on purpose: each keystroke sets one, and a rebuild would delete the
    // box being typed in.
    for (RxBase* s : std::initializer_list<RxBase*>{
             &m_form.numberOfAdditionalName, &m_form.additionalName1, &m_form.additionalName2,
             &m_form.additionalName3, &m_form.additionalName4, &m_form.additionalName5,
             &m_form.additionalName6})
        connect(s, &RxBase::changed, this, &AdditionalInfoSection::rebuildTable);
}

QWidget* AdditionalInfoSection::buildToggle() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* toggle = new QCheckBox;
    toggle->setObjectName(QStringLiteral("additionalSwitch"));
    // The words beside it are no buddy a screen reader finds.
    toggle->setAccessibleName(QStringLiteral("추가정보 열기"));
    if (m_titleIsHeading) {
        layout->addWidget(heading(QStringLiteral("추가정보 열기"),
                                  QStringLiteral("assets/images/additional.png")));
    } else {
        auto* title = new QLabel(QStringLiteral("추가정보 열기"));
        QFont f = title->font();
        f.setBold(true);
        title->setFont(f);
        layout->addWidget(title);
    }
    layout->addStretch(1);
    layout->addWidget(toggle);
    follow({&m_isOpen}, toggle, [this, toggle] { toggle->setChecked(m_isOpen()); });
    // `clicked` comes from the user only, so the setChecked above does not write the flag back.
    connect(toggle, &QCheckBox::clicked, this, [this](bool on) { m_isOpen.set(on); });
    return row;
}

void AdditionalInfoSection::rebuildTable() {
    if (!m_block)
        return;
    delete m_table;
    // The boxes were deleted together with the table, so their pointers must go before
    // placeInTabOrder reads the list.
    m_boxes.clear();
    m_table = new QWidget;
    m_table->setObjectName(QStringLiteral("additionalTable"));
    auto* grid = new QGridLayout(m_table);
    grid->setContentsMargins(0, 0, 0, 0);
    const int n = m_form.numberOfAdditionalName();
    // There are six slots; any other number leaves an empty table and no boxes.
    if (n >= 1 && n <= 6) {
        const auto names = m_form.additionalNames();
        const auto values = m_form.additionalInfos();
        const auto holders = m_form.additionalInfoControllers();
        for (int k = 0; k < n; ++k) {
            auto* box = plainBox();
            box->setObjectName(QStringLiteral("additionalInfo%1").arg(k + 1));
            Rx<QString>* value = values[k];
            Rx<QString>* holder = holders[k];
            // The box shows what will be sent, also after the section was closed and opened.
            box->setText(value->value());
            // `textEdited` is not sent for the setText above, so filling a box writes nothing
            // back.
            connect(box, &QLineEdit::textEdited, value, [value, holder](const QString& text) {
                holder->set(text);
                value->set(text);
            });
            // Two boxes to a row: k = 0 and 1 go to row 0, k = 2 starts row 1.
            grid->addWidget(labelled(names[k]->value(), box), k / 2, k % 2);
            m_boxes.append(box);
        }
        // Fills the cell an odd number leaves open: three boxes leave row 1, column 1.
        if (n % 2 == 1)
            grid->addWidget(new QWidget, n / 2, 1);
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 1);
    }
    m_block->layout()->addWidget(m_table);
    // Comes after the table has joined the block, because setTabOrder needs both widgets in the
    // same window.
    placeInTabOrder();
}

void AdditionalInfoSection::setTabOrderBefore(QWidget* next) {
    m_next = next;
    placeInTabOrder();
}

void AdditionalInfoSection::placeInTabOrder() {
    // Boxes made after the controls below the section would otherwise come after them, behind
    // the page's last buttons.
    if (!m_next || m_boxes.isEmpty())
        return;
    // Walks back to the nearest widget that Tab reaches and that is not one of the boxes. The
    // focus chain is a ring, so arriving at `m_next` again means there is none.
    QWidget* before = m_next->previousInFocusChain();
    while (before != m_next &&
           (m_boxes.contains(before) || !(before->focusPolicy() & Qt::TabFocus)))
        before = before->previousInFocusChain();
    if (before == m_next)
        return;
    // Links the boxes one after another: with A before and two boxes, the order becomes A, box 1,
    // box 2, `m_next`.
    for (QWidget* box : m_boxes) {
        QWidget::setTabOrder(before, box);
        before = box;
    }
    QWidget::setTabOrder(before, m_next);
}
