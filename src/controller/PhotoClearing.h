#pragma once

// The photo controller's part that the tab bar needs: leaving the photo tab drops the photos. The
// photo controller implements it; the tab bar reaches it through the registry without knowing
// the photo controller's class.
class PhotoClearing {
public:
    virtual ~PhotoClearing() = default;
    virtual void clearImages() = 0;
};
