#pragma once

#include "platform/animation/Animatable.h"
#include "platform/display/Image.h"

#include <vector>

namespace platform::animation {

// An image that shows a sequence of textures at a frame rate while it plays. Add it to an animator
// (Animator::add, which keeps only a weak reference) to make it move; take it off when done. Its size
// is that of the first frame (width/height scale every frame alike). A non-looping animation
// stops on its last frame and dispatches COMPLETE.
class FrameAnimation : public display::Image, public Animatable {
public:
    explicit FrameAnimation(std::vector<display::TexturePtr> frames, double fps = 12);

    int numFrames() const { return static_cast<int>(_frames.size()); }
    int currentFrame() const { return _current; }
    void setCurrentFrame(int index);
    double fps() const { return _fps; }
    void setFps(double fps);
    bool loop() const { return _loop; }
    void setLoop(bool loop) { _loop = loop; }

    bool isPlaying() const { return _playing; }
    void play();
    void pause() { _playing = false; }
    // Pauses and goes back to the first frame.
    void stop();

    bool advanceTime(double seconds) override;

private:
    std::vector<display::TexturePtr> _frames;
    double _fps;
    double _sinceFrame = 0;
    int _current = 0;
    bool _loop = true;
    bool _playing = false;
};

using FrameAnimationPtr = std::shared_ptr<FrameAnimation>;

} // namespace platform::animation
