#include "view/Appearance.h"

#include "view/AccessibleNames.h"
#include "view/EnterKey.h"
#include "view/FocusInSight.h"
#include "view/Fonts.h"
#include "view/PlainLabels.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QPalette>
#include <QResource>
#include <QStandardPaths>
#include <QStyle>
#include <QTranslator>

Q_LOGGING_CATEGORY(lcAppearance, "dd.view.appearance", QtWarningMsg)

namespace {
constexpr char kBreezeFile[] = "breeze-icons.rcc";
constexpr char kBreezeRoot[] = "/icons/breeze";
constexpr char kThemePath[] = ":/icons";
constexpr char kThemeName[] = "breeze";

// The light palette of the program: white surfaces, the scheme's blue for selection.
QPalette palette() {
    QPalette p = QApplication::style()->standardPalette();
    p.setColor(QPalette::Window, QColor(0xF7, 0xF7, 0xF7));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(0xF1, 0xF1, 0xF1));
    p.setColor(QPalette::Text, QColor(0x1B, 0x1B, 0x1B));
    p.setColor(QPalette::WindowText, QColor(0x1B, 0x1B, 0x1B));
    p.setColor(QPalette::ButtonText, QColor(0x1B, 0x1B, 0x1B));
    p.setColor(QPalette::Highlight, QColor(0x3E, 0x8A, 0xFB));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, Qt::white);
    p.setColor(QPalette::ToolTipText, QColor(0x1B, 0x1B, 0x1B));
    p.setColor(QPalette::PlaceholderText, QColor(0x8A, 0x8A, 0x8A));
    // The colours above are set for every state; a button or label that is off would otherwise
    // look as pressable as one that is on. Grey as a box that is off.
    const QColor off(0x8A, 0x8A, 0x8A);
    for (const QPalette::ColorRole role :
         {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, off);
    return p;
}
} // namespace

QString Appearance::styleSheet() {
    // Boxes a user types into have a visible border, which turns blue with the focus (combo and
    // spin boxes keep Fusion's own frame, whose buttons a style sheet would lose); popups and
    // dialogs are white with a border, so that they stand apart from the page under them. A box
    // that sits inside a bordered cell of a form sets the property "inCell" and draws none.
    return QStringLiteral(
        "QLineEdit, QPlainTextEdit, QTextEdit {"
        " background: white; border: 1px solid #8A8A8A; border-radius: 4px; padding: 2px 4px; }"
        "QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus { border-color: #3E8AFB; }"
        // A flat button (a choice in a form cell) shows that it has the focus: Fusion draws
        // no focus frame on one.
        "QPushButton:flat:focus { border: 1px solid #3E8AFB; border-radius: 3px; }"
        "QLineEdit:disabled, QPlainTextEdit:disabled { background: #F0F0F0; color: #8A8A8A; }"
        "QComboBox QLineEdit, QAbstractSpinBox QLineEdit,"
        " QLineEdit[inCell=\"true\"], QPlainTextEdit[inCell=\"true\"] {"
        " border: none; background: transparent; padding: 0; }"
        "QDialog { background: white; border: 1px solid #9A9A9A; }"
        "QMenu { background: white; border: 1px solid #9A9A9A; padding: 4px 0; }"
        "QMenu::item { padding: 5px 24px 5px 16px; color: #1B1B1B; }"
        "QMenu::item:selected { background: #E5EFFE; }"
        "QToolTip { background: white; color: #1B1B1B; border: 1px solid #9A9A9A;"
        " padding: 3px 6px; }"
        "QAbstractItemView#completerPopup { background: white; border: 1px solid #9A9A9A; }"
        // A scroll bar's thumb is the dark part on a light track, as users know it; Fusion's
        // drew it lighter than its track. As wide as Fusion's, without arrow buttons.
        "QScrollBar { background: #F0F0F0; border: none; margin: 0; }"
        "QScrollBar:vertical { width: 14px; } QScrollBar:horizontal { height: 14px; }"
        "QScrollBar::handle { background: #A6A6A6; border-radius: 4px; margin: 3px; }"
        "QScrollBar::handle:vertical { min-height: 28px; }"
        "QScrollBar::handle:horizontal { min-width: 28px; }"
        "QScrollBar::handle:hover { background: #8A8A8A; }"
        "QScrollBar::handle:pressed { background: #6E6E6E; }"
        "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: none; }");
}

QString Appearance::breezeResourceFile() {
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(kBreezeFile);
    if (QFileInfo::exists(beside))
        return beside;
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                  QStringLiteral("icons/breeze/") + QLatin1String(kBreezeFile));
}

bool Appearance::installIcons() {
    static bool registered = false;
    if (!registered) {
        const QString file = breezeResourceFile();
        registered =
            !file.isEmpty() && QResource::registerResource(file, QLatin1String(kBreezeRoot));
        if (!registered)
            qCWarning(lcAppearance) << "the Breeze icons are missing; icons will be empty";
    }
    QIcon::setThemeSearchPaths({QLatin1String(kThemePath)});
    QIcon::setThemeName(QLatin1String(kThemeName));
    // Qt reads the theme's index, hundreds of folders for Breeze, at the first look-up of an
    // icon; the start does it here, beside the fonts' registration, rather than in the first page.
    QIcon::hasThemeIcon(QStringLiteral("edit-copy"));
    return registered;
}

QTranslator* Appearance::installTranslations(QApplication& app) {
    const QString name = QStringLiteral("qtKoreanTranslations");
    if (auto* installed = app.findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly))
        return installed;
    auto* translator = new QTranslator(&app);
    translator->setObjectName(name);
    const QLocale korean(QLocale::Korean, QLocale::SouthKorea);
    const QStringList folders = {
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations")),
        QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    for (const QString& folder : folders) {
        if (translator->load(korean, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
            return translator;
        }
    }
    qCWarning(lcAppearance) << "Qt's Korean translations are missing";
    delete translator;
    return nullptr;
}

void Appearance::install(QApplication& app) {
    installLook(app);
    installTranslations(app);
}

void Appearance::installLook(QApplication& app) {
    // The faces are registered on a worker while the style, the palette and the icon theme, which
    // need no font, are installed here.
    Fonts::registerInBackground();
    QLocale::setDefault(QLocale(QLocale::Korean, QLocale::SouthKorea));
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(palette());
    installIcons();
    Fonts::install();
    app.setStyleSheet(styleSheet());
    AccessibleNames::install(app);
    PlainLabels::install(app);
    EnterKey::pressesFocusedButtons(app);
    FocusInSight::install(app);
}
