/*
 * Builds a page from a bold title, 1.6 times the normal font size, and a larger grey notice from
 * notAvailableText(), which is static so that the wording can be had without a page.
 */
#include "view/PlaceholderPage.h"

#include <QLabel>
#include <QVBoxLayout>

PlaceholderPage::PlaceholderPage(const QString& title, QWidget* parent)
    : QWidget(parent), m_title(title) {
    setObjectName(QStringLiteral("PlaceholderPage"));
    auto* heading = new QLabel(title, this);
    QFont f = heading->font();
    f.setPointSizeF(f.pointSizeF() * 1.6);
    f.setBold(true);
    heading->setFont(f);
    auto* notice = new QLabel(notAvailableText(), this);
    notice->setObjectName(QStringLiteral("notAvailable"));
    notice->setAlignment(Qt::AlignCenter);
    QFont big = notice->font();
    big.setPointSizeF(big.pointSizeF() * 1.2);
    notice->setFont(big);
    notice->setStyleSheet(QStringLiteral("color: #5F6368;"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addWidget(heading);
    // The spare height is split one to two around the notice: of 300 free pixels, 100 go above it
    // and 200 below.
    layout->addStretch(1);
    layout->addWidget(notice);
    layout->addStretch(2);
}

QString PlaceholderPage::notAvailableText() {
    return QStringLiteral("이 화면은 아직 준비 중입니다. 다음 버전에서 사용할 수 있습니다.");
}
