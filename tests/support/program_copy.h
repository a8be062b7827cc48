#pragma once

#include <QString>
#include <QTemporaryDir>

namespace lumifolio {

// A copy of a program of the build with the files it reads beside it (the GIFs, Themes/, the
// tips, help and translations), in a temporary folder every user may read and run from. A test
// that runs the program as another user runs the copy: the build itself may lie where only its
// owner can reach, as in a checkout inside a folder that mktemp -d made.
class ProgramCopy {
public:
    explicit ProgramCopy(const QString &program);
    // The copied program; empty when the copy could not be made.
    QString program() const { return program_; }

private:
    QTemporaryDir dir_;
    QString program_;
};

} // namespace lumifolio
