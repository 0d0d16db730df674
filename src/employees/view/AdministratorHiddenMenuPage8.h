#pragma once

#include <QList>
#include <QWidget>

class DelayTimeController;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

// "레벨별딜레이시간": the delay minutes per level, one box per level, saved together with "저장".
// A box takes digits only; a box left empty is refused when saving, with a message.
class AdministratorHiddenMenuPage8 : public QWidget {
    Q_OBJECT
public:
    explicit AdministratorHiddenMenuPage8(QWidget* parent = nullptr);

    DelayTimeController& controller() const { return m_delays; }
    QList<QLineEdit*> delayBoxes() const { return m_boxes; }

private:
    QWidget* buildContent();
    void showContent();
    void rebuildRows();
    // "저장", asking first when it would repeat a save told as unknown.
    void save();
    void send();

    DelayTimeController& m_delays;
    QStackedWidget* m_content = nullptr;
    QLabel* m_empty = nullptr;
    QPushButton* m_retry = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QPushButton* m_save = nullptr;
    bool m_focusBackToSave = false; // "저장" had the focus when the save began
    QList<QLineEdit*> m_boxes;
    QList<int> m_boxIds; // the row id each box stands for
};
