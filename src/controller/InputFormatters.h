#pragma once

#include <QList>
#include <QString>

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
};

// Phone numbers with hyphens: 010-1234-5678, 02-123-4567, 1588-1234. Works on characters, not
// digits: anything but "-" counts.
class NumberFormatter : public InputFormatter {
public:
    // A stored number in its shown form; one that cannot be grouped comes back without hyphens.
    QString format(const QString& text) const;
    // Refuses an edit that would leave more than 11 characters; the caret goes to the end.
    TextEditValue formatEditUpdate(const TextEditValue& oldValue,
                                   const TextEditValue& newValue) const override;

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
    // Keeps only the digits of what was typed, grouped; a box emptied (or holding only commas)
    // stays as it is.
    TextEditValue formatEditUpdate(const TextEditValue& oldValue,
                                   const TextEditValue& newValue) const override;

private:
    static QString _applyNumberFormat(const QString& text);
    static QString _formatAsNumber(qint64 number);
};

// Driving-licence numbers in their grouped form NN-NN-NNNNNN-NN.
class LicenseNumberFormatter : public InputFormatter {
public:
    static QString format(const QString& text);
    TextEditValue formatEditUpdate(const TextEditValue& oldValue,
                                   const TextEditValue& newValue) const override;
};

// Two-character hour and minute boxes: typing shifts the characters along.
class TimeInputFormatter : public InputFormatter {
public:
    TextEditValue formatEditUpdate(const TextEditValue& oldValue,
                                   const TextEditValue& newValue) const override;
};

// The text without any "-": phone numbers are sent as digits.
QString removeHyphens(const QString& text);
// The text without any ",": amounts are sent without thousands separators.
QString removeComma(const QString& text);
