#include "view/Fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFuture>
#include <QLoggingCategory>
#include <QResource>
#include <QtConcurrentRun>
#include <future>

#if DD_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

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

// The read started by readConfigurationEarly() and the registration started by
// registerInBackground(). Both handles are touched on the window's thread only.
std::shared_future<void>& configurationRead() {
    static std::shared_future<void> read;
    return read;
}
QFuture<bool>& registration() {
    static QFuture<bool> registered;
    return registered;
}

// Registers every shipped face, then has the database take in the machine's fonts, which the
// first look-up of any font would otherwise do. QFontDatabase may be used from any thread.
bool registerFaces(const std::shared_future<void>& configuration) {
    // Registering a face needs the font configuration; reading it a second time beside the
    // early read would only slow both down.
    if (configuration.valid())
        configuration.wait();
    bool all = true;
    for (const char* face : kFaces) {
        // The faces are stored uncompressed in the program, so the database can read them where
        // they lie; reading them through a file would copy 6 MB at every start.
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
    QFontDatabase::families();
    return all;
}
} // namespace

// At file scope: Q_INIT_RESOURCE declares the faces' loader in the namespace it stands in.
static void loadShippedFaces() {
    Q_INIT_RESOURCE(dd_fonts);
}

void Fonts::readConfigurationEarly() {
#if DD_FONTCONFIG
    if (!configurationRead().valid())
        configurationRead() = std::async(std::launch::async, [] { FcInit(); }).share();
#endif
}

void Fonts::registerInBackground() {
    // The faces' object is linked only when referred to; its registration is cheap (a pointer
    // into the program) and done once.
    static const bool loaded = (loadShippedFaces(), true);
    Q_UNUSED(loaded);
    if (!registration().isValid())
        registration() = QtConcurrent::run(registerFaces, configurationRead());
}

bool Fonts::install() {
    static const bool registered =
        registration().isValid() ? registration().result() : registerFaces(configurationRead());
    QFont::insertSubstitution(QLatin1String(kLinkFamily), QLatin1String(kFamily));
    QFont font = QApplication::font();
    font.setFamilies({QLatin1String(kFamily)});
    QApplication::setFont(font);
    return registered;
}

QStringList Fonts::shippedFamilies() {
    return {QLatin1String(kFamily)};
}
