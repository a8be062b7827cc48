#pragma once

namespace lumifolio {

// Qt's JPEG reader tells of damaged picture data only by warnings of its own category, meant
// for a terminal. While one of these lives on a thread, such warnings are taken as the photo's
// damage instead (damaged becomes true); every other message goes on to the handler that was
// there before.
class JpegWarningsTaken {
public:
    explicit JpegWarningsTaken(bool &damaged);
    ~JpegWarningsTaken();
    JpegWarningsTaken(const JpegWarningsTaken &) = delete;
    JpegWarningsTaken &operator=(const JpegWarningsTaken &) = delete;
};

} // namespace lumifolio
