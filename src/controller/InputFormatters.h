#pragma once

#include <QList>
#include <QString>
#include <optional>

// A text box's value as an input formatter sees it: the text and the selection in it. A collapsed
// selection (base == extent) is the caret.
struct TextEditValue {
    QString text;
    int selectionBase = 0;
    int selectionExtent = 0;

    static TextEditValue caretAtEnd(const QString& text) {
        return {text, int(text.size()), int(text.size())};
    }
    bool operator==(const TextEditValue&) const = default;
};

// Given the value before an edit and the value the edit proposes, gives the value the box shows.
class InputFormatter {
public:
    virtual ~InputFormatter() = default;
    virtual TextEditValue formatEditUpdate(const TextEditValue& oldValue,
                                           const TextEditValue& newValue) const = 0;
    // Why the box does not show the edit as the user made it (a value refused, characters left
    // out), in words for the user; empty when there is nothing to tell.
    virtual QString refusal(const TextEditValue& oldValue, const TextEditValue& newValue) const;
    // What a box holding `text` shows once it is left (focus gone, Enter pressed), when a value
    // that may stand while it is typed is no value on its own; nothing when it stays as it is.
    virtual std::optional<QString> leftAs(const QString& text) const;
    // Why leftAs() changed the box, in words for the user.
    virtual QString leftRefusal(const QString& text) const;
};

// Phone numbers with hyphens: 010-1234-5678, 02-123-4567, 1588-1234. A phone box keeps the digits
// of what is typed or pasted and nothing else, so that blanks, dots and letters never reach a
// stored number and never take a digit's place. A Korean number in its international form
// (+82 10 1234 5678) is taken as it is dialled at home (010-1234-5678); another country's is
// refused. The "+" and the country code may stand while they are typed, but alone they are no
// number: a box left with them is emptied, and they are never sent (removeHyphens).
class NumberFormatter : public InputFormatter {
public:
    // A stored number in its shown form. One that holds anything but digits and hyphens is shown
    // as it is, so that the box shows what a save sends back; one that cannot be grouped comes
    // back without hyphens.
    QString format(const QString& text) const;
    // Keeps the digits of the proposed text, grouped, the caret at the end; refuses an edit that
    // would leave more than 11 digits, so that no digit is ever cut off.
    TextEditValue formatEditUpdate(const TextEditValue& oldValue,
                                   const TextEditValue& newValue) const override;
    QString refusal(const TextEditValue& oldValue, const TextEditValue& newValue) const override;
    std::optional<QString> leftAs(const QString& text) const override;
    QString leftRefusal(const QString& text) const override;

    static constexpr int kMaxDigits = 11;

private:
    static QString _applyPhoneFormat(const QString& text);
    static bool _isSpecialCase(const QString& text);
    static QString _formatAsPhone(const QString& text, const QList<int>& groups);
};

// Amounts with thousands separators ("#,###").
class StringNumberFormatter : public InputFormatter {
public:
    QString format(const QString& text) const;
    // An amount grouped by thousands, as the lists and statements show it.
    static QString amount(qint64 number) { return _formatAsNumber(number); }
    // Takes a whole number, grouped; commas and blanks around it are let through. Anything else (a
    // decimal point, a sign, a letter, a unit) is refused and the box keeps what it held: leaving
    // out such a character would join the digits around it into another number, and so is an
    // amount beyond the largest (kMostWon). A box emptied (or holding only commas) stays as it is.
    TextEditValue formatEditUpdate(const TextEditValue& oldValue,
                                   const TextEditValue& newValue) const override;
    QString refusal(const TextEditValue& oldValue, const TextEditValue& newValue) const override;
    // `text` without its commas and the blanks around it, when that is a whole number of digits.
    static std::optional<QString> wholeNumber(const QString& text);

private:
    static QString _applyNumberFormat(const QString& text);
    static QString _formatAsNumber(qint64 number);
};

// Driving-licence numbers in their grouped form NN-NN-NNNNNN-NN. Counts characters as the user
// sees them, so that a hyphen never falls inside one (an emoji, a letter with its marks).
class LicenseNumberFormatter : public InputFormatter {
public:
    // A stored number of more than 12 characters is shown as it is, never cut.
    static QString format(const QString& text);
    // Refuses an edit that would leave more than 12 characters.
    TextEditValue formatEditUpdate(const TextEditValue& oldValue,
                                   const TextEditValue& newValue) const override;
    QString refusal(const TextEditValue& oldValue, const TextEditValue& newValue) const override;

    static constexpr int kMaxCharacters = 12;
};

// Two-digit hour and minute boxes: typing shifts the digits along. Anything but digits is
// refused; the range (hours to 23, minutes to 59) is the host box's to check as it is left, where
// it knows what to fall back to.
class TimeInputFormatter : public InputFormatter {
public:
    enum class Unit { Hour, Minute };
    explicit TimeInputFormatter(Unit unit) : m_unit(unit) {}
    TextEditValue formatEditUpdate(const TextEditValue& oldValue,
                                   const TextEditValue& newValue) const override;
    QString refusal(const TextEditValue& oldValue, const TextEditValue& newValue) const override;

private:
    Unit m_unit;
};

// A phone box's text as the number is sent: without any "-". The start of a number's
// international form ("+", "+8", "+82"), which a box shows while it is typed, holds no number
// and gives the empty text, as an empty box does.
QString removeHyphens(const QString& text);
// True when `text` is only the start of a Korean number's international form: no number yet.
bool isBarePhonePrefix(const QString& text);
// The text without any ",": amounts are sent without thousands separators.
QString removeComma(const QString& text);
