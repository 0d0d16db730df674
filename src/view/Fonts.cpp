#include "view/Fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLoggingCategory>
#include <QResource>

Q_LOGGING_CATEGORY(lcFonts, "dd.view.fonts", QtWarningMsg)

namespace {
constexpr char kFamily[] = "Pretendard";
constexpr char kLinkFamily[] = "NPSfont";
// The weights the pages use: normal, medium, semi-bold and bold.
constexpr const char* kFaces[] = {
    ":/dd/fonts/Pretendard-Regular.otf",
    ":/dd/fonts/Pretendard-Medium.otf",
    ":/dd/fonts/Pretendard-SemiBold.otf",
    ":/dd/fonts/Pretendard-Bold.otf",
};
} // namespace

bool Fonts::install() {
    static const bool registered = [] {
        bool all = true;
        for (const char* face : kFaces) {
            // The faces are stored uncompressed in the program, so the database can read them
            // where they lie; reading them through a file would copy 6 MB at every start.
            const QResource resource{QLatin1String(face)};
            const QByteArray data =
                resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression
                    ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                              resource.size())
                    : QByteArray();
            const int id = data.isEmpty() ? QFontDatabase::addApplicationFont(QLatin1String(face))
                                          : QFontDatabase::addApplicationFontFromData(data);
            if (id < 0) {
                qCWarning(lcFonts) << "could not register the font" << face;
                all = false;
            }
        }
        return all;
    }();
    QFont::insertSubstitution(QLatin1String(kLinkFamily), QLatin1String(kFamily));
    QFont font = QApplication::font();
    font.setFamilies({QLatin1String(kFamily)});
    QApplication::setFont(font);
    return registered;
}

QStringList Fonts::shippedFamilies() {
    return {QLatin1String(kFamily)};
}
