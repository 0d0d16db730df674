#pragma once

#include "controller/NoticeController.h"
#include "view/OverlayDialog.h"

#include <QCoroTask>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QScrollArea;

// The day of a notice as the server wrote it ("yyyy-MM-dd"), with no time-zone conversion.
QString noticeDate(const QString& createdDateTime);

// The notice board's three dialogs, 1200 x 800 over the window; a click beside them closes them.
class NoticeManualDialog : public OverlayDialog {
    Q_OBJECT
public:
    NoticeManualDialog(QWidget* context, const NoticeDatum& manual);
    static QStringList pageImages();

protected:
    bool closesOnEscape() const override { return true; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitPages();

    QScrollArea* m_pages = nullptr;
    // Each page's label and the picture it shows.
    QList<QPair<QLabel*, QString>> m_pictures;
};

// One notice: read mode, and for its writer an edit mode and a delete button.
class NoticePostDialog : public OverlayDialog {
    Q_OBJECT
public:
    NoticePostDialog(QWidget* context, NoticeController& notices, const NoticeDatum& notice,
                     NoticeReader reader);

    void startEdit();
    void cancelEdit();
    QCoro::Task<> saveEdit();
    QCoro::Task<> deleteNotice();

protected:
    // Read, it closes on Escape; being edited, it holds what was typed.
    bool closesOnEscape() const override;

private:
    QWidget* buildReadPage();
    QWidget* buildEditPage();

    NoticeController& m_notices;
    NoticeDatum m_notice;
    NoticeReader m_reader;
    QLineEdit* m_titleBox = nullptr;
    QPlainTextEdit* m_contentBox = nullptr;
};

// A new notice of an office user, for customers, drivers or everyone.
class NoticeWriteDialog : public OverlayDialog {
    Q_OBJECT
public:
    NoticeWriteDialog(QWidget* context, NoticeController& notices, NoticeReader reader);

    // "등록": a notice that may have been posted already is asked about first.
    void askThenPost();
    QCoro::Task<> post();

protected:
    // Empty, it closes on Escape; once anything is typed, it holds it.
    bool closesOnEscape() const override;
    // The close button and a click beside the card: a notice being written is not thrown away
    // unasked, whichever key or click closes it.
    void leave() override;

private:
    NoticeController& m_notices;
    NoticeReader m_reader;
};
