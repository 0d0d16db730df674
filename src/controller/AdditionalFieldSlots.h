#pragma once

#include "platform/Rx.h"

#include <QString>
#include <array>

// The six additional fields a customer company may define for its orders, as the order
// controllers hold them: each slot's label, value and the holder of its value box, and how many
// labels are in use. Both order controllers inherit them under these names.
class AdditionalFieldSlots {
public:
    static constexpr int kSlots = 6;
    using Texts = std::array<QString, kSlots>;
    using Fields = std::array<Rx<QString>*, kSlots>;

    Rx<int> numberOfAdditionalName{0}; // labels in use, 0 to 6
    Rx<QString> additionalName1, additionalName2, additionalName3, additionalName4, additionalName5,
        additionalName6;
    Rx<QString> additionalInfo1, additionalInfo2, additionalInfo3, additionalInfo4, additionalInfo5,
        additionalInfo6;
    Rx<QString> additionalInfo1Controller, additionalInfo2Controller, additionalInfo3Controller,
        additionalInfo4Controller, additionalInfo5Controller, additionalInfo6Controller;

    // The labels, values and value boxes in slot order.
    Fields additionalNames();
    Fields additionalInfos();
    Fields additionalInfoControllers();
    Texts additionalInfoTexts() const;

    // Writes the six values into a record's `additionalInfo1` to `additionalInfo6`.
    template <typename Record> void writeAdditionalInfos(Record& record) const {
        const Texts v = additionalInfoTexts();
        record.additionalInfo1 = v[0];
        record.additionalInfo2 = v[1];
        record.additionalInfo3 = v[2];
        record.additionalInfo4 = v[3];
        record.additionalInfo5 = v[4];
        record.additionalInfo6 = v[5];
    }

protected:
    // The non-empty labels packed into the first slots in their order; the count is theirs.
    // Slots above it keep what they held, and the values are not touched.
    void packAdditionalNames(const Texts& labels);
    // Each label and value in its own slot, the boxes showing the values; the count is that of
    // the non-empty labels.
    void fillAdditionalFields(const Texts& labels, const Texts& values);
    bool anyAdditionalInfo() const;
    static void emptyAll(const Fields& fields);
};
