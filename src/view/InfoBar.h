#pragma once

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QGraphicsOpacityEffect;

enum class InfoBarSeverity { Information, Success, Warning, Error };

// An information bar: it fades in (in a dialog it shows whole at once), stays three seconds,
// fades out and removes itself. It is laid over its window (InfoBarLayer), takes no place in any
// layout and lets clicks through to what lies under it. A lasting bar (a warning the user must
// not miss, such as a change whose outcome is unknown) stays until the user closes it with its
// button, by mouse or key, or the page that showed it takes it away.
class InfoBar : public QWidget {
    Q_OBJECT
public:
    // `stacked`: the text under the title, as in a narrow dialog, rather than beside it.
    // `fadeIn`: false where the bar takes the place of another, which must not show through it.
    InfoBar(QWidget* parent, const QString& title, const QString& text, InfoBarSeverity severity,
            bool stacked, bool fadeIn = true, bool lasting = false);

    QString title() const;
    QString text() const;
    // What the bar speaks of (a write's copy), where a newer bar of the same takes its place.
    QString subject() const { return m_subject; }
    void setSubject(const QString& subject) { m_subject = subject; }
    InfoBarSeverity severity() const { return m_severity; }
    // The bar's height at `width`.
    int heightAt(int width) const;
    // The lines the reason `text` is drawn in, `width` wide, as laid out (a sign and the number
    // after it joined by a no-break space).
    static QStringList lines(const QString& text, const QFont& font, int width);
    // Takes the bar away at once, for a newer one that takes its place.
    void leave();
    bool isLeaving() const { return m_leaving; }
    bool isLasting() const { return m_lasting; }
    // Fades the bar out and removes it: the user closed it, or the page learnt what it warned of.
    void dismiss();

    static constexpr int kShowMs = 3000;
    static constexpr int kFadeMs = 200;

private:
    void fade(double from, double to, std::function<void()> done);

    QLabel* m_title;
    QLabel* m_text;
    InfoBarSeverity m_severity;
    QGraphicsOpacityEffect* m_opacity;
    bool m_leaving = false;
    bool m_lasting = false;
    QString m_subject;
};

// Lays the bars of one window, or of one page of a shell (makeHost), over it at its bottom
// centre, 16 px from the sides and 24 from the bottom, a newer bar over the older brief ones, which
// it hides whole: they go at once, so that no older text shows through a bar that is still fading
// in. Lasting bars stand under the others and are not hidden by them. A bar covers no control a
// user works with, nor a dialog's title: where one stands in that place, the bar goes over the foot
// of the grid or list reaching lowest, whose rows scroll, or up to the lowest band free of them,
// whichever lies lower. Where no such place holds them one over the other (a form down to its
// buttons), they stand side by side in the lowest band across the host that holds them so. A
// grid (GridView) under the bars keeps the band they cover free of rows,
// so that they hide none and its last rows scroll clear of them. A dialog with no such band grows
// downward by the bar, which stands under everything the dialog showed, so that nothing moves on
// the screen, neither its controls nor its title bar; it gives the room back once its last bar
// went. No page, grid or dialog keeps room for a bar that is not there. The bars keep their place
// while one of them goes: those left stay, lasting ones above the one gone come down, and a brief
// one, which the user may be reading, stays where it is until it goes itself. A control shown
// under a bar after it was placed moves the bars off it as it takes the focus.
class InfoBarLayer : public QObject {
    Q_OBJECT
public:
    // A new bar takes the place of the brief ones; lasting bars stay under it, one over the other,
    // except one of the same `subject` (the same write's copy told anew), which a new lasting bar
    // replaces.
    static InfoBar* show(QWidget* context, const QString& title, const QString& text,
                         InfoBarSeverity severity, bool lasting = false,
                         const QString& subject = {});
    // Makes `widget` (a dialog laid over its window, a shell's page area) the one the bars of
    // what it holds are laid over.
    static void makeHost(QWidget* widget);

    static constexpr int kSideMargin = 16;
    static constexpr int kBottomMargin = 24;
    static constexpr int kGap = 8; // between a bar and the controls it keeps clear of

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit InfoBarLayer(QWidget* host);
    static QWidget* hostOf(QWidget* context);
    bool isDialog() const;
    QList<InfoBar*> bars() const;
    // Places every bar up; a dialog grows for them where it must.
    void place();
    // The lowest free place for the bars `up` at the host's bar width, if there is one.
    std::optional<QRect> freePlace(const QList<InfoBar*>& up) const;
    // The lowest band across the host free of its controls that holds the bars `up` side by
    // side in `columns`, if there is one.
    std::optional<QRect> bandFor(const QList<InfoBar*>& up, int columns) const;
    // The lowest place of `place`'s size, its foot at `bottom` or higher, that touches none of
    // `controls` but `over`.
    static std::optional<QRect> lowestFree(const QList<QRect>& controls, QRect place, int bottom,
                                           const QRect& over = QRect());
    // The place the bars stand in, for `up` where they are no more than stood there and it is
    // still free: a bar that goes moves none of the others to another place.
    std::optional<QRect> keptPlace(const QList<InfoBar*>& up) const;
    // Has each grid under the bars standing in `stack` keep that band free of rows (none where
    // `stack` is empty).
    void keepRowsClear(const QRect& stack);
    // The height of `up` laid one over the other at `width`, in `columns` side by side (the
    // first bar at the foot of the first column, the next at the foot of the next).
    static int stackHeightAt(const QList<InfoBar*>& up, int width, int columns = 1);
    static int columnWidth(int width, int columns) {
        return (width - (columns - 1) * kGap) / columns;
    }
    // What a bar must not cover: the host's controls, as the host shows them.
    QList<QRect> obstacles() const;
    void grow(int by);
    void barGone();

    QWidget* m_host;
    std::optional<QRect> m_stack; // where the bars stand, while they do
    int m_columns = 1;            // side by side in so many columns
    int m_grown = 0;              // what a dialog grew by for its bars
    bool m_grownUp = false;       // above its content, the screen lacking room below it
    bool m_keepBrief = false;     // placing the bars left when one went: brief ones stay put
};
