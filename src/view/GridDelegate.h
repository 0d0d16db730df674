#pragma once

// The grid kit, drawing: turns what a GridModel row tells (platform/GridModel.h roles) into
// colours and badges of the view's palette. GridView installs one; a page fills its tables.
//
// Contract:
// - A row whose GridRole::Status has an entry in the status table is painted in that entry's
//   background; an unknown or absent status takes the fallback entry (when one is set), else
//   the view's ordinary background. A selected row is painted in the selection colour instead.
//   With `tintsRows` off, rows keep the ordinary background and only badges take the colours.
// - A cell with a GridRole::Badge text draws a rounded box (badgeWidth wide, radius 5, filled
//   with the status background) holding the text centred in the status text colour.
// - Cell texts are drawn in textColor (the palette's text colour while it is invalid) at
//   textWeight. GridRole::Emphasis: Highlight draws the text in highlightColor, Strong in bold,
//   Muted in mutedColor.
// - A cell's text is laid out (shaped, elided to its width) once and kept for the next paints of
//   the same text in the same font and width: a refresh repaints rows whose texts did not change,
//   and shaping Korean text was most of a grid's paint.
// - A cell with a check state (Qt::CheckStateRole) and no text draws its check box centred; a
//   tap anywhere in the cell, or the space key, turns a user-checkable one.
//
// Example:
//     grid->delegate()->setStatusColors({{QStringLiteral("5"), {Scheme::cancelled, Scheme::red}}},
//                                       {Scheme::gray, Scheme::darkGray});
//     grid->delegate()->highlightColor = QColor::fromRgba(0xFFA80000);

#include <QColor>
#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <optional>

// The colours of one status: the row's background and the badge's text.
struct GridStatusColors {
    QColor background;
    QColor text;
};

class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridDelegate(QObject* parent = nullptr);

    void setStatusColors(QHash<QString, GridStatusColors> byStatus,
                         std::optional<GridStatusColors> fallback = std::nullopt);
    // The colours of a status code as drawn: its entry, else the fallback; none without either.
    std::optional<GridStatusColors> colorsOf(const QVariant& status) const;

    QColor textColor;
    QFont::Weight textWeight = QFont::Normal;
    QColor highlightColor = QColor(Qt::red);
    QColor mutedColor = QColor(Qt::gray);
    bool tintsRows = true;
    int badgeWidth = 65;
    int badgeRadius = 5;
    int badgePixelSize = 13;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    // A text the model refuses leaves the cell as it was; a cell with a GridRole::EditRule says
    // so in an information bar, with what the cell takes.
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    static bool isCheckOnly(const QModelIndex& index);
    void paintCheckOnly(QPainter* painter, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const;
    void paintBadge(QPainter* painter, const QStyleOptionViewItem& option, const QString& label,
                    const std::optional<GridStatusColors>& colors) const;
    // A cell drawn as the style draws it, its text from textOf().
    void paintCell(QPainter* painter, const QStyleOptionViewItem& option,
                   const QModelIndex& index) const;
    // `text` laid out in `font`, elided to `width`: kept from an earlier paint when there was one.
    const QStaticText& textOf(const QString& text, const QFont& font, int width,
                              Qt::TextElideMode elide) const;

    struct TextKey {
        QString text;
        int font;
        int width;
        int elide;
        bool operator==(const TextKey&) const = default;
        friend size_t qHash(const TextKey& key, size_t seed = 0) {
            return qHashMulti(seed, key.text, key.font, key.width, key.elide);
        }
    };
    // A few screens of cells; more and the texts are laid out afresh.
    static constexpr qsizetype kKeptTexts = 4096;
    mutable QList<QFont> m_fonts; // the fonts met, by index; a grid has a handful
    mutable QHash<TextKey, QStaticText> m_texts;

    QHash<QString, GridStatusColors> m_byStatus;
    std::optional<GridStatusColors> m_fallback;
};
