#pragma once

#include "album/host/build_host.h"

#include <QStringList>

namespace lumifolio {

// A build host that records everything the build says and answers the question as told.
class RecordingHost : public BuildHost {
public:
    bool answer = true;

    QStringList warnings, questions, notices, failures, progressLines, skipped;
    QList<FormField> focusMoves;
    QList<bool> progressShown; // every change of the progress display
    bool created = false;

    void warn(const QString &message) override { warnings << message; }
    void moveFocus(FormField field) override { focusMoves << field; }
    bool ask(const QString &message) override;
    void inform(const QString &message) override { notices << message; }
    void fail(const QString &message) override { failures << message; }
    void setProgressVisible(bool visible) override { progressShown << visible; }
    void progress(const BuildProgress &progress) override;
    // Each progress as a line naming its step and item ("Checking: ", "Section entry: ", "Thumbnail: "),
    // with the step's count; a test that watches the build overrides this.
    virtual void progress(const QString &line, int number, int total);
    void albumCreated() override { created = true; }
    void filesSkipped(const QStringList &paths) override { skipped = paths; }
};

struct AlbumRequest;

// Builds the album asked for with a recording host, from the tests' program folder; warns in the
// test log when the build does not complete.
RecordingHost buildRecorded(const AlbumRequest &request);

} // namespace lumifolio
