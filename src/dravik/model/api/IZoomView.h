#pragma once

namespace dravik {

// The open picture zoom view, as the back key sees it.
class IZoomView {
public:
    virtual ~IZoomView() = default;
    // Closes the zoom view.
    virtual void exitHandler() = 0;
};

} // namespace dravik
