#pragma once

#include <QColor>

// The named colours of the scheme.
namespace Scheme {
inline QColor withOpacity(QRgb argb, double opacity) {
    QColor c = QColor::fromRgba(argb);
    c.setAlphaF(float(opacity));
    return c;
}
constexpr QRgb kBaseGray = 0xFF787878;
constexpr QRgb kBaseBlue = 0xFF3E8AFB;
inline const QColor mainGray15 = withOpacity(kBaseGray, 0.15); // alternate rows, header bands
inline const QColor mainGray50 = withOpacity(kBaseGray, 0.5);  // borders of boxes and cells
inline const QColor customerPrimaryBlue500X3 = withOpacity(kBaseBlue, 0.3); // selected grid row
inline const QColor loginTextBox70 = withOpacity(0xFFD9D9D9, 0.3);          // sign-in text boxes
inline const QColor primaryBlue = QColor::fromRgba(kBaseBlue);              // highlights, selection
} // namespace Scheme
