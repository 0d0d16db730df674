#pragma once

// The long-lived controllers that start-up registers besides the sign-in controller.
namespace StartupRegistrations {
// Main window, in order: AddInfoController (permanent), UpdateInfoController,
// NotificationController, then lazily CompanyInfoController (re-created after removal) and
// ImageController.
// A customer's sign-in on the registered sign-in controller prepares the order form.
void registerMainControllers();
// Order sub window: lazily CompanyInfoController and NotificationController, and at every build
// of the window's root AddInfoController as well (a registered type keeps its instance).
void registerSubWindowControllers();
} // namespace StartupRegistrations
