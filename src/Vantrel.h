#pragma once

// The application's main class.
class Vantrel {
public:
    // Fades the launch image out over 1 s to the app's background colour and then removes it and
    // its dots; before the launch image is shown it only keeps it from showing. Again: nothing more.
    static void hideSplash();
};
