/*
 * Gives indexed access to six separately named slots, so labels, values and box contents can be
 * handled in loops. The accessors for fields return pointers to the object's own members, valid
 * only while it lives; additionalInfoTexts returns the texts themselves.
 */
#include "controller/AdditionalFieldSlots.h"

AdditionalFieldSlots::Fields AdditionalFieldSlots::additionalNames() {
    return {&additionalName1, &additionalName2, &additionalName3,
            &additionalName4, &additionalName5, &additionalName6};
}

AdditionalFieldSlots::Fields AdditionalFieldSlots::additionalInfos() {
    return {&additionalInfo1, &additionalInfo2, &additionalInfo3,
            &additionalInfo4, &additionalInfo5, &additionalInfo6};
}

AdditionalFieldSlots::Fields AdditionalFieldSlots::additionalInfoControllers() {
    return {&additionalInfo1Controller, &additionalInfo2Controller, &additionalInfo3Controller,
            &additionalInfo4Controller, &additionalInfo5Controller, &additionalInfo6Controller};
}

AdditionalFieldSlots::Texts AdditionalFieldSlots::additionalInfoTexts() const {
    return {additionalInfo1(), additionalInfo2(), additionalInfo3(),
            additionalInfo4(), additionalInfo5(), additionalInfo6()};
}

// The count is 0 while labels are written and gets its final value last, so a reader in between
// sees no slot in use. Labels "A", "", "B" land as "A" and "B" in the first two slots, with a
// count of 2.
void AdditionalFieldSlots::packAdditionalNames(const Texts& labels) {
    numberOfAdditionalName.set(0);
    const Fields names = additionalNames();
    int used = 0;
    for (const QString& label : labels)
        if (!label.isEmpty())
            names[used++]->set(label);
    numberOfAdditionalName.set(used);
}

// Unlike packing, gaps stay: labels "A", "", "B" keep slots 1 to 3 and also count 2, so the count
// is not the last used slot's number.
void AdditionalFieldSlots::fillAdditionalFields(const Texts& labels, const Texts& values) {
    const Fields names = additionalNames();
    const Fields infos = additionalInfos();
    int used = 0;
    for (int i = 0; i < kSlots; ++i) {
        names[i]->set(labels[i]);
        infos[i]->set(values[i]);
        if (!labels[i].isEmpty())
            ++used;
    }
    numberOfAdditionalName.set(used);
    const Fields boxes = additionalInfoControllers();
    for (int i = 0; i < kSlots; ++i)
        boxes[i]->set(values[i]);
}

bool AdditionalFieldSlots::anyAdditionalInfo() const {
    for (const QString& value : additionalInfoTexts())
        if (!value.isEmpty())
            return true;
    return false;
}

void AdditionalFieldSlots::emptyAll(const Fields& fields) {
    for (Rx<QString>* field : fields)
        field->set({});
}
