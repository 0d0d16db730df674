#pragma once

#include "platform/Rx.h"

// The selection of a grid as its controller holds it: a row of the grid's row source, -1 for
// none. The grid follows every change (also a re-notified one, after its rows were replaced)
// without running its user-selection handler.
class DataGridController {
public:
    Rx<int> selectedIndex{-1};
};
