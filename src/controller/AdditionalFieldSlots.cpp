#include "controller/AdditionalFieldSlots.h"

#include <algorithm>

namespace {
template <typename Array> AdditionalFieldSlots::Fields fieldsOf(Array& slotArray) {
    AdditionalFieldSlots::Fields out{};
    for (int i = 0; i < AdditionalFieldSlots::kSlots; ++i)
        out[i] = &slotArray[i];
    return out;
}

template <typename Array> void emptyAll(Array& slotArray) {
    for (auto& slot : slotArray)
        slot.set({});
}
} // namespace

AdditionalFieldSlots::Fields AdditionalFieldSlots::nameFields() {
    return fieldsOf(names);
}

AdditionalFieldSlots::Fields AdditionalFieldSlots::valueFields() {
    return fieldsOf(values);
}

AdditionalFieldSlots::Fields AdditionalFieldSlots::boxFields() {
    return fieldsOf(boxes);
}

AdditionalFieldSlots::Texts AdditionalFieldSlots::valueTexts() const {
    Texts out;
    for (int i = 0; i < kSlots; ++i)
        out[i] = values[i]();
    return out;
}

void AdditionalFieldSlots::packLabels(const Texts& labels) {
    count.set(0);
    int used = 0;
    for (const QString& label : labels)
        if (!label.isEmpty())
            names[used++].set(label);
    count.set(used);
}

void AdditionalFieldSlots::fill(const Texts& labels, const Texts& texts) {
    int used = 0;
    for (int i = 0; i < kSlots; ++i) {
        names[i].set(labels[i]);
        values[i].set(texts[i]);
        if (!labels[i].isEmpty())
            ++used;
    }
    count.set(used);
    for (int i = 0; i < kSlots; ++i)
        boxes[i].set(texts[i]);
}

void AdditionalFieldSlots::clearNames() {
    emptyAll(names);
}

void AdditionalFieldSlots::clearValues() {
    emptyAll(values);
}

void AdditionalFieldSlots::clearBoxes() {
    emptyAll(boxes);
}

bool AdditionalFieldSlots::anyValue() const {
    return std::any_of(values.begin(), values.end(),
                       [](const Rx<QString>& v) { return !v().isEmpty(); });
}
