/*
 * Gathers tick time in _sinceFrame, pays it off in whole frame times and sets the texture once,
 * even when several frames were passed. advanceTime returns true also when paused or finished.
 */
#include "platform/animation/FrameAnimation.h"

#include <algorithm>

namespace platform::animation {

FrameAnimation::FrameAnimation(std::vector<display::TexturePtr> frames, double fps)
    : display::Image(frames.empty() ? nullptr : frames.front())
    , _frames(std::move(frames))
    , _fps(fps > 0 ? fps : 12)
{
}

void FrameAnimation::setCurrentFrame(int index)
{
    if (_frames.empty())
        return;
    _current = std::clamp(index, 0, numFrames() - 1);
    _sinceFrame = 0;
    setTexture(_frames[_current]);
}

void FrameAnimation::setFps(double fps)
{
    if (fps > 0)
        _fps = fps;
}

void FrameAnimation::play()
{
    // A finished run starts over, while one paused midway goes on from its frame.
    if (!_loop && _current == numFrames() - 1)
        setCurrentFrame(0);
    _playing = true;
}

void FrameAnimation::stop()
{
    _playing = false;
    setCurrentFrame(0);
}

bool FrameAnimation::advanceTime(double seconds)
{
    if (!_playing || _frames.size() < 2)
        return true;
    const double frameTime = 1.0 / _fps;
    _sinceFrame += seconds;
    int frame = _current;
    bool completed = false;
    // Display frames and animation frames are both 1/60 s apart at 60 fps; the small allowance
    // keeps rounding from skipping one now and then.
    while (_sinceFrame + 1e-9 >= frameTime) {
        // At 12 fps a frame lasts about 0.083 s, so a tick of 0.2 s moves two frames on and
        // carries about 0.033 s over.
        _sinceFrame -= frameTime;
        if (frame + 1 < numFrames()) {
            ++frame;
        } else if (_loop) {
            frame = 0;
        } else {
            completed = true;
            _sinceFrame = 0;
            break;
        }
    }
    if (frame != _current) {
        _current = frame;
        setTexture(_frames[_current]);
    }
    if (completed) {
        // Cleared before the event, so that a listener calling play() is not undone.
        _playing = false;
        dispatchEventWith(display::Event::COMPLETE);
    }
    return true;
}

} // namespace platform::animation
