#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QGraphicsOpacityEffect;
class QVBoxLayout;

enum class InfoBarSeverity { Information, Success, Warning, Error };

// An information bar: it fades in, stays three seconds, fades out and removes itself. It lives in
// an InfoBarArea, which gives it a place of its own in the layout, so that it never covers a
// control.
class InfoBar : public QWidget {
    Q_OBJECT
public:
    InfoBar(QWidget* parent, const QString& title, const QString& text, InfoBarSeverity severity);

    QString title() const;
    QString text() const;
    InfoBarSeverity severity() const { return m_severity; }

    static constexpr int kShowMs = 3000;
    static constexpr int kFadeMs = 200;

private:
    void fade(double from, double to, std::function<void()> done);

    QLabel* m_title;
    QLabel* m_text;
    InfoBarSeverity m_severity;
    QGraphicsOpacityEffect* m_opacity;
};

// The place of a page's or dialog's information bars: a column at the bottom of its layout that
// takes no room until a bar comes. Bars shown while others are up stack above the newest. Once a
// bar has come, the place stays as high as the bars made it for as long as the page or dialog is
// shown, so that nothing in it moves when a bar goes; a dialog grows by the place, so that nothing
// in it moves when a bar comes either. A page that cannot grow keeps one bar's place from the
// start (reserveOn), and there a newer bar takes the place of the one up.
class InfoBarArea : public QWidget {
    Q_OBJECT
public:
    explicit InfoBarArea(QWidget* parent = nullptr);

    // Shows a bar here.
    InfoBar* showBar(const QString& title, const QString& text, InfoBarSeverity severity);

    // The area of the page or dialog that holds `context`: the nearest one among the ancestors'
    // children, else one made at the bottom of the nearest page (a window, or a page of a stack
    // or tab widget).
    static InfoBarArea* of(QWidget* context);
    // Gives `page` its area now, keeping the place of one bar for as long as the page lives, so
    // that the first bar that comes moves none of its controls either. The pages inside it show
    // their bars here too. `textLines`: the lines of text the kept place holds.
    static InfoBarArea* reserveOn(QWidget* page, int textLines = 1);

    // At most this many bars at once (one where a page keeps the place); the oldest goes first.
    static constexpr int kMostBars = 3;

Q_SIGNALS:
    // A bar came or went: an area that is not in a layout places itself again.
    void contentChanged();

public:
    // The bars' height, or the kept place's where that is more.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void childEvent(QChildEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The height the place takes in its page at `width`; 0 while it takes none.
    int neededHeight(int width) const;
    // The width the place will have once its page is laid out again.
    int widthToCome(QWidget* host) const;
    // A window of limited height, or a dialog, grows by the place while it is kept, so that it
    // pushes nothing of it together.
    // `hostHeight`: the window's height before the place changed, by default its height now.
    void makeRoom(int hostHeight = -1);
    // Gives the place back once no bar is up and the page or dialog has left the screen.
    void release();
    // Keeps at least `height` for the bars from now on.
    void keep(int height);

    QVBoxLayout* m_column;
    int m_room = 0;
    int m_grown = 0;    // what a dialog grew by for the bars
    int m_reserved = 0; // the place kept even while no bar is up
    int m_kept = 0;     // the place kept now: the reserved one, or what the bars made it
};
