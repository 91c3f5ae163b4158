#include "FrameTimeline.h"

#include <algorithm>
#include <limits>

FrameTimeline::FrameTimeline(Sink sink) : sink(std::move(sink)) {}

void FrameTimeline::send(const Frame& frame, int64_t delayCs) {
    // A frame can be longer than a GIF delay can say; it is then repeated.
    constexpr int64_t longest = std::numeric_limits<uint16_t>::max();
    while (delayCs > longest) {
        sink(frame.picture, int(longest));
        delayCs -= longest;
    }
    sink(frame.picture, int(delayCs));
}

void FrameTimeline::observe(int64_t ms, const QImage& picture) {
    if (!pending.empty() && pending.back().picture == picture) return;
    const int64_t startCs = centiseconds(ms);
    if (!pending.empty() && pending.back().startCs == startCs) {
        pending.back().picture = picture;
        if (pending.size() >= 2 && pending[pending.size() - 2].picture == picture)
            pending.pop_back();
        return;
    }
    pending.push_back({picture, startCs});
    // The second-to-last frame may still be merged into, so only frames
    // before it are final.
    while (pending.size() > 2) {
        send(pending[0], pending[1].startCs - pending[0].startCs);
        pending.pop_front();
    }
}

void FrameTimeline::finish(int64_t endMs) {
    for (size_t i = 0; i + 1 < pending.size(); ++i)
        send(pending[i], pending[i + 1].startCs - pending[i].startCs);
    if (!pending.empty())
        send(pending.back(), std::max<int64_t>(centiseconds(endMs) - pending.back().startCs, 1));
    pending.clear();
}
