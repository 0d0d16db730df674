#pragma once

#include <functional>

class ModalDialog;
class QWidget;

// What the user chose about edits that were not saved yet.
enum class UnsavedChoice { Save, Discard, Cancel };

// "저장하지 않은 변경사항이 있습니다." with "취소", "저장하지 않음" and "저장", asked before a
// screen throws unsaved edits away. `decided` runs once with the choice, after the dialog closed.
ModalDialog* askAboutUnsavedChanges(QWidget* parent, std::function<void(UnsavedChoice)> decided);
