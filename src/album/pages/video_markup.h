#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace lumifolio {

class PageText;
struct PagePhoto;

// What the pages of a video and of a Live Photo hold beyond a photo page's. New markup: its
// links take "/", as browsers of today write them.

// What a photo's pages show in the photo's place.
enum class ShownMedia { Photo, Video, LivePhoto };
ShownMedia shownMediaOf(const PagePhoto &photo);

// In the head, after the album's script: the few style rules of the media's elements, and the
// video script (video_script.h). The style holds the video's room before any script runs.
void videoHead(PageText &page, const PagePhoto &photo);

// The video in the photo's place, the photo copy its poster, labelled as a photo's alt text.
// On its slide show (nextSlide the next page's link) it plays muted from the start and names
// the page the video script goes to once it has played.
void videoElement(PageText &page, const PagePhoto &photo, QByteArrayView photoLink, QByteArrayView label,
                  QByteArrayView nextSlide);

// Around a Live Photo's photo: its clip, hidden, over the photo and of its size, and the button
// that plays it, hidden too until the video script can play it.
void liveOpening(PageText &page);
void liveClosing(PageText &page, const PagePhoto &photo);

} // namespace lumifolio
