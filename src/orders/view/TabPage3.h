#pragma once

#include <QWidget>

class ImageController;
class QGridLayout;
class QLabel;
class QScrollArea;
class QToolButton;

// "차량 사진": the car photos of one order as a two-column grid; a photo opens enlarged, and
// "사진 다운로드" saves them all into a folder the user picks. Fetches the order's photos when
// built.
class TabPage3 : public QWidget {
    Q_OBJECT
public:
    explicit TabPage3(const QString& regiId, QWidget* parent = nullptr);

    QString regiId() const { return m_regiId; }
    QToolButton* saveButton() const { return m_save; }

    // The enlarged photo: zoom with the wheel, pan by dragging, "Close" closes it.
    void _showImageFullScreen(const QString& url);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPhotos();
    // Square cells, two to a row, that the scroll bar leaves room for.
    void sizeCells();
    void saveAll();

    QString m_regiId;
    ImageController* m_images;
    QToolButton* m_save;
    QLabel* m_empty;
    QScrollArea* m_scroll;
    QWidget* m_grid;
    QGridLayout* m_gridLayout;
};
