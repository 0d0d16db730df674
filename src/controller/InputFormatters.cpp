#include "controller/InputFormatters.h"

#include "model/FareNumbers.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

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

// A decimal digit of any script (a full-width one from an input method, say) as its ASCII digit;
// nothing for any other character.
std::optional<QChar> asciiDigit(QChar c) {
    const int value = c.digitValue();
    if (value < 0 || value > 9 || c.category() != QChar::Number_DecimalDigit)
        return std::nullopt;
    return QChar(u'0' + value);
}

// Characters that only lay out a phone number as people write it; leaving them out says nothing.
bool isPhoneLayout(QChar c) {
    return c.isSpace() || c == u'-' || c == u'.' || c == u'(' || c == u')' || c == u'/';
}

struct PhoneDigits {
    QString digits;
    bool strayCharacters = false; // something other than digits and layout was left out
};

PhoneDigits phoneDigits(const QString& text) {
    PhoneDigits out;
    for (const QChar c : text) {
        if (const std::optional<QChar> digit = asciiDigit(c))
            out.digits += *digit;
        else if (!isPhoneLayout(c))
            out.strayCharacters = true;
    }
    return out;
}

// A number in its international form ("+82 10 1234 5678"): the digits after the "+", with what
// was left out around them; none when the text does not start with "+".
std::optional<PhoneDigits> internationalDigits(const QString& text) {
    const QString trimmed = text.trimmed();
    if (!trimmed.startsWith(u'+'))
        return std::nullopt;
    return phoneDigits(trimmed.mid(1));
}

// Korea's country code, which stands for the leading 0 of a number dialled at home.
const QString kKorea = QStringLiteral("82");

// The characters of `text` as the user sees them (grapheme clusters).
QStringList characters(const QString& text) {
    QStringList out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        out << text.mid(start, end - start);
        start = end;
    }
    return out;
}

// Digits that make more than the largest amount: a box never holds an amount no list can take.
bool beyondMostWon(const QString& digits) {
    bool ok = false;
    const qlonglong value = digits.toLongLong(&ok);
    return !ok || value > kMostWon;
}

const QString kWholeNumbersOnly =
    QStringLiteral("이 칸에는 0 이상의 정수만 입력할 수 있습니다. 소수점, 부호, 문자, 단위가 든 "
                   "값은 넣지 않았습니다.");
} // namespace

QString InputFormatter::refusal(const TextEditValue& /*oldValue*/,
                                const TextEditValue& /*newValue*/) const {
    return {};
}

std::optional<QString> InputFormatter::leftAs(const QString& /*text*/) const {
    return std::nullopt;
}

QString InputFormatter::leftRefusal(const QString& /*text*/) const {
    return {};
}

// ---- NumberFormatter ----------------------------------------------------------------------------

QString NumberFormatter::format(const QString& text) const {
    const QString bare = without(text, QLatin1Char('-'));
    static const QRegularExpression digitsOnly(QStringLiteral("^[0-9]*$"));
    if (!digitsOnly.match(bare).hasMatch())
        return text;
    return _applyPhoneFormat(bare);
}

TextEditValue NumberFormatter::formatEditUpdate(const TextEditValue& oldValue,
                                                const TextEditValue& newValue) const {
    QString digits = phoneDigits(newValue.text).digits;
    if (const std::optional<PhoneDigits> abroad = internationalDigits(newValue.text)) {
        // Its country code still being typed: shown as it stands.
        if (kKorea.startsWith(abroad->digits))
            return TextEditValue::caretAtEnd(u'+' + abroad->digits);
        // Another country's number has no form here: leaving out the "+" would make it another
        // number at home.
        if (!abroad->digits.startsWith(kKorea))
            return oldValue;
        digits = abroad->digits.mid(kKorea.size());
        if (!digits.startsWith(u'0'))
            digits.prepend(u'0');
    }
    if (digits.size() > kMaxDigits)
        return oldValue;
    return TextEditValue::caretAtEnd(_applyPhoneFormat(digits));
}

QString NumberFormatter::refusal(const TextEditValue& /*oldValue*/,
                                 const TextEditValue& newValue) const {
    PhoneDigits parts = phoneDigits(newValue.text);
    if (const std::optional<PhoneDigits> abroad = internationalDigits(newValue.text)) {
        if (!kKorea.startsWith(abroad->digits) && !abroad->digits.startsWith(kKorea))
            return QStringLiteral("국외 전화번호는 입력할 수 없습니다. 입력한 번호는 넣지 "
                                  "않았습니다.");
        parts = *abroad;
        const QString national = parts.digits.mid(kKorea.size());
        parts.digits = national.startsWith(u'0') ? national : u'0' + national;
    }
    if (parts.digits.size() > kMaxDigits)
        return QStringLiteral("전화번호는 숫자 %1자리까지 입력할 수 있습니다. 입력한 번호는 "
                              "넣지 않았습니다.")
            .arg(kMaxDigits);
    if (parts.strayCharacters)
        return QStringLiteral("전화번호에는 숫자만 들어갑니다. 숫자가 아닌 글자는 뺐습니다.");
    return {};
}

std::optional<QString> NumberFormatter::leftAs(const QString& text) const {
    if (!isBarePhonePrefix(text))
        return std::nullopt;
    return QString();
}

QString NumberFormatter::leftRefusal(const QString& text) const {
    if (!isBarePhonePrefix(text))
        return {};
    return QStringLiteral("국가번호만으로는 전화번호가 되지 않습니다. 번호를 비웠습니다.");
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

std::optional<QString> StringNumberFormatter::wholeNumber(const QString& text) {
    const QString bare = without(text, QLatin1Char(',')).trimmed();
    if (bare.isEmpty())
        return std::nullopt;
    QString digits;
    for (const QChar c : bare) {
        const std::optional<QChar> digit = asciiDigit(c);
        if (!digit)
            return std::nullopt;
        digits += *digit;
    }
    return digits;
}

TextEditValue StringNumberFormatter::formatEditUpdate(const TextEditValue& oldValue,
                                                      const TextEditValue& newValue) const {
    const QString bare = without(newValue.text, QLatin1Char(','));
    if (bare.isEmpty())
        return newValue;
    if (bare.trimmed().isEmpty())
        return TextEditValue::caretAtEnd(QString());
    const std::optional<QString> digits = wholeNumber(bare);
    if (!digits || beyondMostWon(*digits))
        return oldValue;
    return TextEditValue::caretAtEnd(_applyNumberFormat(*digits));
}

QString StringNumberFormatter::refusal(const TextEditValue& /*oldValue*/,
                                       const TextEditValue& newValue) const {
    const QString bare = without(newValue.text, QLatin1Char(',')).trimmed();
    if (bare.isEmpty())
        return {};
    if (const std::optional<QString> digits = wholeNumber(bare)) {
        if (!beyondMostWon(*digits))
            return {};
        return QStringLiteral("금액은 %1원까지 입력할 수 있습니다. 입력한 값은 넣지 않았습니다.")
            .arg(_formatAsNumber(kMostWon));
    }
    return kWholeNumbersOnly;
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
    const QStringList chars = characters(without(text, QLatin1Char('-')));
    if (chars.size() > kMaxCharacters)
        return text;
    QString out;
    for (qsizetype i = 0; i < chars.size(); ++i) {
        // NN-NN-NNNNNN-NN: a hyphen before the 3rd, 5th and 11th character.
        if (i == 2 || i == 4 || i == 10)
            out += QLatin1Char('-');
        out += chars[i];
    }
    return out;
}

TextEditValue LicenseNumberFormatter::formatEditUpdate(const TextEditValue& oldValue,
                                                       const TextEditValue& newValue) const {
    if (characters(without(newValue.text, QLatin1Char('-'))).size() > kMaxCharacters)
        return oldValue;
    return TextEditValue::caretAtEnd(format(newValue.text));
}

QString LicenseNumberFormatter::refusal(const TextEditValue& /*oldValue*/,
                                        const TextEditValue& newValue) const {
    if (characters(without(newValue.text, QLatin1Char('-'))).size() <= kMaxCharacters)
        return {};
    return QStringLiteral("면허번호는 %1자리까지 입력할 수 있습니다. 입력한 값은 넣지 않았습니다.")
        .arg(kMaxCharacters);
}

// ---- TimeInputFormatter -------------------------------------------------------------------------

namespace {
// What a time box shows for `text`, or nothing when it holds anything but digits.
std::optional<QString> timeShown(const QString& text) {
    QString digits;
    for (const QChar c : text) {
        const std::optional<QChar> digit = asciiDigit(c);
        if (!digit)
            return std::nullopt;
        digits += *digit;
    }
    if (digits.size() > 2)
        return digits.right(2);
    return digits.size() == 1 ? QLatin1Char('0') + digits : digits;
}
} // namespace

TextEditValue TimeInputFormatter::formatEditUpdate(const TextEditValue& oldValue,
                                                   const TextEditValue& newValue) const {
    const QString& text = newValue.text;
    if (text.isEmpty())
        return newValue;
    const std::optional<QString> shown = timeShown(text);
    if (!shown)
        return oldValue;
    return TextEditValue::caretAtEnd(*shown);
}

QString TimeInputFormatter::refusal(const TextEditValue& /*oldValue*/,
                                    const TextEditValue& newValue) const {
    if (timeShown(newValue.text))
        return {};
    return m_unit == Unit::Hour ? QStringLiteral("시는 숫자로만 입력할 수 있습니다.")
                                : QStringLiteral("분은 숫자로만 입력할 수 있습니다.");
}

QString removeHyphens(const QString& text) {
    if (isBarePhonePrefix(text))
        return {};
    return QString(text).remove(u'-');
}

bool isBarePhonePrefix(const QString& text) {
    const std::optional<PhoneDigits> abroad = internationalDigits(text);
    return abroad && !abroad->strayCharacters && kKorea.startsWith(abroad->digits);
}

QString removeComma(const QString& text) {
    return QString(text).remove(u',');
}
