#pragma once

#include <functional>

struct AskQuestion;
class PricedRoute;
class QWidget;

// Makes a question whose action writes an order (a new order, a save) follow that write on
// `route`. While the write waits for its route's measure and pricing, a bar over the question
// says so, and the way out stays on: it drops the write, which then sends nothing. Once the body
// is out it can no longer be stopped: the way out then says so and leaves the question open
// until the answer, turning into "닫기", which leaves it with the answer told on the page. The
// window's close button leaves it at any stage, as the way out does while nothing is out and as
// "닫기" does once the body is out. Returns whether the question dropped its write: the answer
// of a dropped write is no outcome to tell.
std::function<bool()> followRouteWrite(AskQuestion& question, PricedRoute& route);

// A second "접수" while the order of a question left with "닫기" has no answer yet: no second
// question; a bar over `context` says the first is still on its way and will be told.
void showOrderOnItsWay(QWidget* context);
