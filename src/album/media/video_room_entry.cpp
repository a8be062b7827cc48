// The entry of the video module: its functions, for the program that loads it (video_room.h).
#include "album/media/video_frame.h"
#include "album/media/video_record.h"
#include "album/media/video_room.h"

extern "C" __attribute__((visibility("default"))) const lumifolio::VideoRoom *lumifolioVideoRoom()
{
    static const lumifolio::VideoRoom Room{
        lumifolio::probeVideo,    lumifolio::albumVideoExtension,     lumifolio::videoFrame,    lumifolio::publishVideo,
        lumifolio::publishingWay, lumifolio::estimatedPublishedBytes, lumifolio::recordOfVideo,
    };
    return &Room;
}
