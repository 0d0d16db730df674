#pragma once

#include "platform/Rx.h"

#include <QString>
#include <array>

// The six additional fields a customer company may define for its orders: each slot's label,
// value and the holder of its value box, and how many labels are in use.
class AdditionalFieldSlots {
public:
    static constexpr int kSlots = 6;
    using Texts = std::array<QString, kSlots>;
    using Fields = std::array<Rx<QString>*, kSlots>;

    std::array<Rx<QString>, kSlots> names;
    std::array<Rx<QString>, kSlots> values;
    std::array<Rx<QString>, kSlots> boxes;
    Rx<int> count{0}; // labels in use, 0 to 6

    Fields nameFields();
    Fields valueFields();
    Fields boxFields();
    Texts valueTexts() const;

    // The non-empty labels packed into the first slots in their order; the count is theirs.
    // Slots above it keep what they held, and the values are not touched.
    void packLabels(const Texts& labels);
    // Each label and value in its own slot, the boxes showing the values; the count is that of
    // the non-empty labels.
    void fill(const Texts& labels, const Texts& texts);
    void clearNames();
    void clearValues();
    void clearBoxes();
    bool anyValue() const;
};
