#pragma once

#include "platform/Rx.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class AddInfoController;
class AdditionalFieldSlots;

// The switch "추가정보 열기", shown while the order has additional fields (`hasFields`), and
// under it, while open (`isOpen`), a box for each field the company defines, two to a row, under
// the heading `tableHeading` when it is not empty. Without a table heading the switch's title
// stands as the heading, with its picture.
class AdditionalInfoSection : public QWidget {
    Q_OBJECT
public:
    explicit AdditionalInfoSection(AddInfoController& form, QWidget* parent = nullptr);
    // Without `withSwitch` the table is shown whenever the company has fields, under its
    // heading, and `isOpen` is not read.
    AdditionalInfoSection(AdditionalFieldSlots& fields, Rx<bool>& hasFields, Rx<bool>& isOpen,
                          const QString& tableHeading, QWidget* parent = nullptr,
                          bool withSwitch = true);

    // The boxes stand in the Tab order just before `next`, the first control under the section,
    // as they stand in the layout, however late they are made.
    void setTabOrderBefore(QWidget* next);

private:
    QWidget* buildToggle();
    void rebuildTable();
    void placeInTabOrder();

    AdditionalFieldSlots& m_form;
    Rx<bool>& m_hasFields;
    Rx<bool>& m_isOpen;
    bool m_titleIsHeading = false;
    bool m_withSwitch = true;
    QWidget* m_toggle = nullptr;
    QWidget* m_block = nullptr;
    QWidget* m_table = nullptr;
    QList<QWidget*> m_boxes;
    QPointer<QWidget> m_next;
};
