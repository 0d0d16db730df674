#pragma once

class DemoData;
class FakeServer;

// The operations the demo server answers, one function per area of the server.
void addSignInRoutes(FakeServer& server, DemoData& data);
void addNoticeRoutes(FakeServer& server, DemoData& data);
