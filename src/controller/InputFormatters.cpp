#include "controller/InputFormatters.h"

#include <QRegularExpression>
#include <optional>

namespace {
QString without(QString text, QChar c) {
    return text.remove(c);
}

// A signed 64-bit decimal integer: an optional sign and ASCII digits only, nothing around them.
std::optional<qint64> parseInt64(const QString& text) {
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
    if (!decimal.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}
} // namespace

// ---- NumberFormatter ----------------------------------------------------------------------------

QString NumberFormatter::format(const QString& text) const {
    return _applyPhoneFormat(without(text, QLatin1Char('-')));
}

TextEditValue NumberFormatter::formatEditUpdate(const TextEditValue& oldValue,
                                                const TextEditValue& newValue) const {
    const QString bare = without(newValue.text, QLatin1Char('-'));
    if (bare.size() > 11)
        return oldValue;
    return TextEditValue::caretAtEnd(_applyPhoneFormat(bare));
}

QString NumberFormatter::_applyPhoneFormat(const QString& text) {
    const qsizetype n = text.size();
    if (n > 11)
        return text;
    if (n >= 3 && text.startsWith(QLatin1String("02"))) {
        if (n <= 9)
            return _formatAsPhone(text, {2, 3, 4});
        if (n == 10)
            return _formatAsPhone(text, {2, 4, 4});
        return text;
    }
    if (n == 8 && _isSpecialCase(text))
        return _formatAsPhone(text, {4, 4});
    if (n <= 10)
        return _formatAsPhone(text, {3, 3, 4});
    return _formatAsPhone(text, {3, 4, 4});
}

bool NumberFormatter::_isSpecialCase(const QString& text) {
    return text.startsWith(QLatin1String("15")) || text.startsWith(QLatin1String("16")) ||
           text.startsWith(QLatin1String("18"));
}

QString NumberFormatter::_formatAsPhone(const QString& text, const QList<int>& groups) {
    // A hyphen goes after each group but the last, and only where more characters follow, so a
    // number being typed never ends in a hyphen.
    QString out;
    qsizetype boundary = 0;
    QList<qsizetype> cuts;
    for (qsizetype g = 0; g + 1 < groups.size(); ++g) {
        boundary += groups[g];
        cuts << boundary;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        out += text[i];
        if (cuts.contains(i + 1) && i + 1 < text.size())
            out += QLatin1Char('-');
    }
    return out;
}

// ---- StringNumberFormatter ----------------------------------------------------------------------

QString StringNumberFormatter::format(const QString& text) const {
    return _applyNumberFormat(without(text, QLatin1Char(',')));
}

TextEditValue StringNumberFormatter::formatEditUpdate(const TextEditValue& /*oldValue*/,
                                                      const TextEditValue& newValue) const {
    const QString bare = without(newValue.text, QLatin1Char(','));
    if (bare.isEmpty())
        return newValue;
    static const QRegularExpression nonDigit(QStringLiteral("[^0-9]"));
    QString digits = bare;
    digits.remove(nonDigit);
    return TextEditValue::caretAtEnd(_applyNumberFormat(digits));
}

QString StringNumberFormatter::_applyNumberFormat(const QString& text) {
    if (text.isEmpty())
        return text;
    const std::optional<qint64> number = parseInt64(text);
    if (!number)
        return text;
    return _formatAsNumber(*number);
}

QString StringNumberFormatter::_formatAsNumber(qint64 number) {
    // Through the unsigned magnitude, so that the smallest 64-bit value needs no negation.
    const bool negative = number < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(number) : quint64(number);
    const QString digits = QString::number(magnitude);
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits[i];
    }
    return negative ? QLatin1Char('-') + out : out;
}

// ---- LicenseNumberFormatter ---------------------------------------------------------------------

QString LicenseNumberFormatter::format(const QString& text) {
    QString s = without(text, QLatin1Char('-')).left(12);
    if (s.size() > 2)
        s.insert(2, QLatin1Char('-'));
    if (s.size() > 5)
        s.insert(5, QLatin1Char('-'));
    if (s.size() >= 13)
        s.insert(12, QLatin1Char('-'));
    return s;
}

TextEditValue LicenseNumberFormatter::formatEditUpdate(const TextEditValue& /*oldValue*/,
                                                       const TextEditValue& newValue) const {
    return TextEditValue::caretAtEnd(format(newValue.text));
}

// ---- TimeInputFormatter -------------------------------------------------------------------------

TextEditValue TimeInputFormatter::formatEditUpdate(const TextEditValue& /*oldValue*/,
                                                   const TextEditValue& newValue) const {
    const QString& text = newValue.text;
    if (text.isEmpty())
        return newValue;
    if (text.size() > 2)
        return TextEditValue::caretAtEnd(text.right(2));
    if (text.size() == 1)
        return TextEditValue::caretAtEnd(QLatin1Char('0') + text);
    return TextEditValue::caretAtEnd(text);
}

QString removeHyphens(const QString& text) {
    return QString(text).remove(u'-');
}

QString removeComma(const QString& text) {
    return QString(text).remove(u',');
}
