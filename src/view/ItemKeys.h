#pragma once

#include <functional>

class QAbstractItemView;
class QModelIndex;

// What Enter (and, where the view gives Space no use of its own, Space) does on the current item
// of a list or tree that a click acts on: the same as that click, so that what the mouse can do
// the keyboard can do too. Not through the view's activation, which some platforms also give a
// click or a double click: that would act twice.
namespace ItemKeys {
enum class Space { Acts, ViewsOwn };
void onEnter(QAbstractItemView* view, std::function<void(const QModelIndex&)> act,
             Space space = Space::Acts);
} // namespace ItemKeys
