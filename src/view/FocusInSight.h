#pragma once

class QApplication;

// A control that takes the focus inside a scroll area is brought into sight, from whichever side
// it came (Tab from before the area or Shift+Tab from after it, a dialog giving the focus back):
// Qt scrolls only for Tab between the area's own controls, and a key would act on a control the
// user cannot see. A click needs nothing: what was clicked was in sight.
namespace FocusInSight {
void install(QApplication& app);
} // namespace FocusInSight
